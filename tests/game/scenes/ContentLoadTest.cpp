// Every file under content/ loads through its reader with no error line: a field the readers do
// not know, a value out of range or a path that leads nowhere shows up here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AttemptSession.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/SpriteLibrary.h"
#include "game/GameComponents.h"
#include "game/levels/CreateLevel.h"
#include "game/levels/LevelTable.h"
#include "game/scenes/AttemptTuning.h"
#include "game/scenes/PoseCatalog.h"

namespace fs = std::filesystem;

namespace {

bool isSpriteFile(const fs::path& p) { return p.filename().string().ends_with("Sprites.json"); }

/// A template that names objects of the scene it is built into ("//Name:Type.method") is for the
/// attempt scene, the one scene whose controllers templates call today.
bool namesSceneObjects(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find("\"//") != std::string::npos;
}

TEST(ContentLoad, EveryContentFileLoadsWithoutAnErrorLine) {
    registerGameComponents(engine::ComponentRegistry::instance());
    engine::TemplateLibrary::clear();
    engine::LogCapture log;
    const fs::path root = engine::Content::root();
    // The sprite files first: templates draw with their sprites.
    for (const auto& entry : fs::recursive_directory_iterator(root / "templates"))
        if (isSpriteFile(entry.path())) {
            EXPECT_TRUE(engine::SpriteLibrary::shared().addFile(entry.path().string()));
        }
    int templates = 0;
    std::vector<std::string> sceneLines;
    for (const auto& entry : fs::recursive_directory_iterator(root / "templates")) {
        if (entry.path().extension() != ".json" || isSpriteFile(entry.path())) continue;
        std::string name = fs::relative(entry.path(), root / "templates").replace_extension().string();
        auto tmpl = engine::TemplateLibrary::get(name);
        ASSERT_TRUE(tmpl) << name;
        if (namesSceneObjects(entry.path())) {
            engine::LogCapture setup;
            AttemptSession scene({0, 1});
            ASSERT_TRUE(scene.ok());
            // The scene's own diagnostic lines ("===== index:0") are behaviour, not content faults.
            for (const std::string& line : setup.errors()) sceneLines.push_back(line);
            engine::World::Scope current(scene.world());
            EXPECT_TRUE(scene.world().instantiate(*tmpl)) << name;
        } else {
            engine::World world;
            EXPECT_TRUE(world.instantiate(*tmpl)) << name;  // building runs every field reader
        }
        ++templates;
    }
    EXPECT_GE(templates, 10);
    AttemptTuning::load();
    EXPECT_GE(PoseCatalog::load().poses.size(), 6u);
    EXPECT_FALSE(PoseCatalog::loadSkins().empty());
    engine::AudioLibrary::Report sounds = engine::AudioLibrary::preloadAll();
    EXPECT_EQ(sounds.failed, 0);
    std::string error;
    std::ifstream table(root / LevelTable::kBuiltInName);
    std::stringstream text;
    text << table.rdbuf();
    EXPECT_TRUE(CreateLevel::parse(text.str(), &error)) << error;
    std::vector<std::string> errors = log.errors();
    for (const std::string& line : sceneLines)
        if (auto it = std::find(errors.begin(), errors.end(), line); it != errors.end()) errors.erase(it);
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
}

} // namespace

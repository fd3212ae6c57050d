// The shipped hazard templates: each loads and builds without a problem, and a level can place one
// with overrides whose paths lead into the placed template and out into the level around it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Content.h"
#include "engine/log/Debug.h"
#include "game/hazards/ArrowManager.h"
#include "game/hazards/EffectTNT.h"
#include "game/hazards/TNTScript.h"
#include "game/levels/LevelSprites.h"
#include "tests/game/hazards/HazardFixture.h"

using namespace hazardtest;

namespace {

// Builds hazard templates from the content folder in a live world and reads the captured log for
// errors. One test walks the whole folder, the other nests two templates in a level written inline
// and checks the fields that arrive. Level sprites are loaded in the set-up, before a template is
// built.
struct HazardTemplatesTest : HazardFixture {
    void SetUp() override {
        HazardFixture::SetUp();
        LevelSprites::ensureLoaded();
    }
};

} // namespace

TEST_F(HazardTemplatesTest, EveryShippedHazardBuildsWithoutAProblem) {
    const std::filesystem::path dir = engine::Content::path("templates/hazards");
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = "hazards/" + entry.path().stem().string();
        // A new capture for each template ties an error to the name being built.
        engine::LogCapture log;
        auto t = engine::TemplateLibrary::get(name);
        ASSERT_TRUE(t) << name;
        world->instantiate(*t, {0, 0, 0});
        frames(2);
        // The first error is read only when the expectation fails, so an empty list is not
        // touched.
        EXPECT_TRUE(log.errors().empty()) << name << ": " << log.errors().front();
        ++n;
    }
    // Without this lower bound an empty folder would pass.
    EXPECT_GE(n, 10);
}

TEST_F(HazardTemplatesTest, ALevelPlacesHazardsWithOverridesWhosePathsReachTheLevelAroundThem) {
    engine::LogCapture log;
    // An override key is a child path ending in a component name, or the component alone for the
    // placed root. From Volley, "../../Target" climbs to Hazards, then to Level, and down to
    // Target, which is listed after the placement that refers to it.
    auto level = tmpl(R"({"name": "Level", "children": [
        {"name": "Hazards", "children": [
            {"template": "hazards/tnt", "name": "Tnt1", "position": [4, 2],
             "fields": {"Blast/EffectTNT": {"maxRadius": 5}, "TNTScript": {"breakForce": 9}}},
            {"template": "hazards/arrows", "name": "Volley", "fields": {"ArrowManager": {"target": "../../Target"}}}]},
        {"name": "Target", "position": [-20, -5]}]})");
    ASSERT_TRUE(level);
    engine::GameObject* root = world->instantiate(*level, {0, 0, 0});
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    auto* crate = root->transform().find("Hazards/Tnt1")->gameObject().getComponent<TNTScript>();
    ASSERT_TRUE(crate);
    EXPECT_FLOAT_EQ(crate->breakForce, 9);
    ASSERT_TRUE(crate->effect) << "its own child \"Blast\"";
    EXPECT_FLOAT_EQ(crate->effect->maxRadius, 5);
    auto* volley = root->transform().find("Hazards/Volley")->gameObject().getComponent<ArrowManager>();
    ASSERT_TRUE(volley);
    EXPECT_EQ(volley->target.get(), root->transform().find("Target")) << "built after the placement";
}

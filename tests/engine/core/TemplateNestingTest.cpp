// A template node that places another template, with overrides, a cycle guard and a depth bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The fixture gives every test a content root of its own in the temp folder, filled with small
// template files. Content root and TemplateLibrary are static state, so SetUp swaps them and
// TearDown puts them back.
struct TemplateNestingTest : ::testing::Test {
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("ragfall-nesting-" + std::to_string(::getpid()));
        fs::create_directories(dir / "templates");
        // The old root has to be read before setRoot replaces it, or TearDown would have nothing
        // to restore.
        previous = Content::root();
        Content::setRoot(dir.string());
        TemplateLibrary::clear();
        write("hazards/crate", R"({"version": 1, "name": "Crate", "tag": "HAZARD", "components": [
            {"type": "Rigidbody2D", "mass": 2}], "children": [
            {"name": "Lid", "position": [0, 0.5], "components": [{"type": "BoxCollider2D", "size": [1, 0.1]}]}]})");
        write("loop/a", R"({"version": 1, "name": "A", "children": [{"template": "loop/b"}]})");
        write("loop/b", R"({"version": 1, "name": "B", "children": [{"template": "loop/a"}]})");
        // deep/0 to deep/11 each place the next number and deep/12 ends the chain, so it holds no
        // cycle and runs well past the bound of 8.
        for (int i = 0; i < 12; ++i)
            write("deep/" + std::to_string(i), R"({"version": 1, "name": "D", "children": [{"template": "deep/)" +
                                                    std::to_string(i + 1) + R"("}]})");
        write("deep/12", R"({"version": 1, "name": "Bottom"})");
    }
    void TearDown() override {
        Content::setRoot(previous);
        TemplateLibrary::clear();
        fs::remove_all(dir);
    }
    // The name may hold folders, as in "hazards/crate", so the parent folder is made first. The
    // stream is a temporary that closes at the end of its statement, which puts the text on disk
    // before a template is loaded.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((dir / "templates" / name).parent_path());
        std::ofstream(dir / "templates" / (name + ".json")) << text;
    }
    fs::path dir;
    std::string previous;
    World world;
};

TEST_F(TemplateNestingTest, PlacesATemplateWithItsOwnTransformAndFieldOverrides) {
    std::string error;
    auto level = Template::fromText(R"({"name": "Level", "children": [
        {"template": "hazards/crate", "name": "Crate1", "position": [4, 2],
         "fields": {"Rigidbody2D": {"mass": 5}, "Lid/BoxCollider2D": {"size": [2, 0.2]}}},
        {"template": "hazards/crate", "position": [8, 2]}]})",
                                    "level.json", &error);
    ASSERT_TRUE(level) << error;
    LogCapture log;
    GameObject* root = world.instantiate(*level);
    // The streamed message is evaluated only when the check fails, so errors()[0] is not read from
    // an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    // The first placement renames its copy to "Crate1"; the second gives no name and is found
    // under the template's own name, "Crate".
    GameObject& first = root->transform().find("Crate1")->gameObject();
    EXPECT_EQ(first.tag, "HAZARD");
    EXPECT_EQ(first.transform().localPosition(), Vector3(4, 2, 0));
    EXPECT_FLOAT_EQ(first.getComponent<Rigidbody2D>()->mass(), 5);
    // A field key is a path inside the placed template followed by the component type, so
    // "Lid/BoxCollider2D" reaches the child while "Rigidbody2D" alone means the placed root.
    EXPECT_EQ(first.transform().find("Lid")->gameObject().getComponent<BoxCollider2D>()->size(), Vector2(2, 0.2f));
    GameObject& second = root->transform().find("Crate")->gameObject();
    EXPECT_EQ(second.transform().localPosition(), Vector3(8, 2, 0));
    EXPECT_FLOAT_EQ(second.getComponent<Rigidbody2D>()->mass(), 2) << "overrides belong to one placement";
    EXPECT_EQ(second.transform().find("Lid")->gameObject().getComponent<BoxCollider2D>()->size(), Vector2(1, 0.1f));
}

TEST_F(TemplateNestingTest, BadPlacementsAreLoadErrorsThatNameThem) {
    struct Case {
        const char* node;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"template": "loop/a"})", "template loop/a places itself (loop/a -> loop/b -> loop/a)"},
        {R"({"template": "deep/0"})", "is placed more than 8 levels deep"},
        {R"({"template": "hazards/nothing"})", "template hazards/nothing not loaded"},
        {R"({"template": "hazards/crate", "fields": {"Lid/CircleCollider2D": {"radius": 1}}})",
         "has no CircleCollider2D at \"Lid\""},
        {R"({"template": "hazards/crate", "components": []})", "a node that places a template takes no \"components\""},
    };
    for (const Case& c : cases) {
        // Emptying the library makes each case load its templates from disk again, so no case
        // leans on what an earlier one left there.
        TemplateLibrary::clear();
        std::string error;
        EXPECT_FALSE(Template::fromText(std::string(R"({"name": "Level", "children": [)") + c.node + "]}", "level.json", &error))
            << c.node;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        // The message must also lead to the node in the placing file, not just to the template
        // that could not be placed.
        EXPECT_NE(error.find("level.json/Level"), std::string::npos) << error;
    }
}

TEST_F(TemplateNestingTest, AnOverriddenFieldIsStillCheckedByTheTable) {
    std::string error;
    auto level = Template::fromText(
        R"({"name": "Level", "children": [{"template": "hazards/crate", "fields": {"Rigidbody2D": {"mass": "heavy"}}}]})",
        "level.json", &error);
    // Loading accepts the string for mass; the type is checked when instantiate builds the
    // component.
    ASSERT_TRUE(level) << error;
    LogCapture log;
    GameObject* root = world.instantiate(*level);
    // The log line names the placing file and then the placed template, since the wrong value sits
    // in the first and the component in the second.
    EXPECT_TRUE(log.contains("level.json > hazards/crate: Crate: Rigidbody2D.mass: expected a number, got \"heavy\""));
    // The merged value was refused: the body keeps the component's default (mass from its colliders).
    EXPECT_TRUE(root->transform().find("Crate")->gameObject().getComponent<Rigidbody2D>()->useAutoMass());
}

} // namespace

// Replays the inputs that once crashed, hung or corrupted a run (tests/fixtures/regressions):
// each now loads with a log line naming the problem and falls back, and the world still steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/audio/SoundRecipe.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Debug.h"
#include "game/GameComponents.h"
#include "game/levels/CreateLevel.h"
#include "game/scenes/AttemptTuning.h"

namespace fs = std::filesystem;

namespace {

// Taken from the source tree and not from the content root, which the tuning test below points
// elsewhere.
const fs::path kFixtures = fs::path(RAGFALL_SOURCE_DIR) / "tests/fixtures/regressions";

// A file that cannot be opened gives an empty string and no error here. A lost fixture still fails
// its test, because the tests look for the particular complaint.
std::string text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One bad input and a fragment of the message it must cause. The match is by substring, so the
// text around the fragment may change freely.
struct Case {
    const char* file;
    const char* logged;
};

TEST(BadContent, TemplatesAreRefusedOrLoadWithTheBadFieldNamed) {
    registerGameComponents(engine::ComponentRegistry::instance());
    const Case cases[] = {
        {"template-number-overflow.json", "template-number-overflow.json: not valid JSON: [json.exception.out_of_range.406]"},
        {"template-deep-nesting.json", "template-deep-nesting.json: nested deeper than 64 levels"},
        {"level-huge-box.json", "Thing: BoxCollider2D.size: 1e+20 is outside -1000..1000"},
        {"level-huge-edge-radius.json", "Thing: EdgeCollider2D.edgeRadius: 1e+38 is outside 0..10"},
        {"ragdoll-far-hinge-anchor.json", "arm: HingeJoint2D.anchor: 1000 is outside -100..100"},
        {"sorting-order-1e30.json", "Thing: SpriteRenderer.sortingOrder: 1e+30 is outside"},
        {"pool-size-1e30.json", "Thing: CreateObjectPooling.maxnumOb: 1e+30 is outside 0..1000"},
        {"ragdoll-1000-children.json", "ragdoll-1000-children.json/Ragdoll: 1000 children; at most 256"},
        {"object-65-components.json", "object-65-components.json/Crowd: 65 components; at most 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Opened before the file is read, so complaints from reading and from building are both
        // caught.
        engine::LogCapture log;
        std::string error;
        auto tmpl = engine::Template::fromFile((kFixtures / c.file).string(), &error);
        // A row can pass in two ways. A file refused outright gives no template and its reason is
        // in the error text; one that loads has to name the bad field in the log while it is built
        // or run.
        if (!tmpl) {
            EXPECT_NE(error.find(c.logged), std::string::npos) << error;
            continue;
        }
        engine::World world;
        ASSERT_TRUE(world.instantiate(*tmpl));
        // Half a second of stepping, so the fallback values also go through a running world. A
        // value that loads but upsets the simulation would show here.
        for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
        EXPECT_TRUE(log.contains(c.logged)) << (log.errors().empty() ? "no error line" : log.errors()[0]);
    }
}

TEST(BadContent, ScriptsRecipesAndTheLevelTableRefuseWhatTheyCannotHold) {
    std::string error;
    EXPECT_FALSE(engine::ScriptedInput::load((kFixtures / "script-number-overflow.json").string(), &error));
    EXPECT_NE(error.find("script-number-overflow.json: not valid JSON"), std::string::npos) << error;

    std::vector<std::string> problems;
    EXPECT_FALSE(engine::SoundRecipe::parse(text(kFixtures / "recipe-257-filters.json"), "recipe-257-filters.json", problems));
    // Stops the test if the list is empty, because its first entry is read next.
    ASSERT_FALSE(problems.empty());
    // The fixture is one entry past the limit, so this also pins the bound itself.
    EXPECT_NE(problems[0].find("filters: 257 entries; at most 256"), std::string::npos) << problems[0];

    // Emptied because the script check above used the same string; what is found next can only
    // come from the level table.
    error.clear();
    EXPECT_FALSE(CreateLevel::parse(text(kFixtures / "level-table-deep-nesting.json"), &error));
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
}

TEST(BadContent, TuningOutsideItsRangeKeepsTheDefault) {
    // The values lie on both sides of the permitted range. 1e+40 is also too big for a float,
    // which ends near 3.4e38, and the message still has to quote it as written.
    const Case cases[] = {
        {"attempt-timescale-0.json", "slowMotion.timeScale: 0 is outside 0.05..4"},
        {"attempt-timescale-minus1.json", "slowMotion.timeScale: -1 is outside 0.05..4"},
        {"attempt-timescale-100.json", "slowMotion.timeScale: 100 is outside 0.05..4"},
        {"attempt-timescale-1e40.json", "slowMotion.timeScale: 1e+40 is outside 0.05..4"},
        {"attempt-xvalue-1e30.json", "xValueComplete: 1e+30 is outside 0..100"},
    };
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("ragfall-tuning-" + std::to_string(::getpid()));
    fs::create_directories(root);
    const std::string previous = engine::Content::root();
    engine::Content::setRoot(root.string());
    // Built without reading any file, so it holds the values the code itself starts from.
    const AttemptTuning defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each fixture takes the name the reader looks for. From the second case on that file
        // already exists, and without the overwrite option the copy would throw.
        fs::copy_file(kFixtures / c.file, root / AttemptTuning::kFile, fs::copy_options::overwrite_existing);
        engine::LogCapture log;
        AttemptTuning t = AttemptTuning::load();
        EXPECT_TRUE(log.contains(std::string("attempt.json: ") + c.logged))
            << (log.errors().empty() ? "no error line" : log.errors()[0]);
        // The fallback must be the default itself, not the nearest bound: 100 may not be turned
        // into 4. That is why the comparison is exact.
        EXPECT_EQ(t.timeScale, defaults.timeScale);
        EXPECT_EQ(t.xValueComplete, defaults.xValueComplete);
    }
    // The root goes back before the folder is deleted, so no later test reads from a place that is
    // gone.
    engine::Content::setRoot(previous);
    fs::remove_all(root);
}

} // namespace

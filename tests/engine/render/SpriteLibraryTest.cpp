/*
 * Feeds sprite definitions to a SpriteLibrary as JSON text or as files, then checks what can be
 * found by name and what was logged. A LogCapture stands beside the library in these tests, since
 * a bad sprite or an unreadable file shows up as a logged error. The later tests cover files that
 * are only registered: they wait until a lookup misses or the sprites are counted, and are read
 * then. The last test follows this through SpriteLibrary::shared() and the SpriteRenderer
 * components of a World, so it works on state that outlives the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteParser.h"

using namespace engine;

TEST(SpriteLibrary, ReadsEveryShapeKindWithItsOutlineAndParts) {
    SpriteLibrary library;
    LogCapture log;
    ASSERT_TRUE(library.loadText(R"({"version": 1, "sprites": {
      "dot": {"shape": "circle", "radius": 0.5, "fill": "#ff0000"},
      "bone": {"shape": "capsule", "size": [0.2, 1], "fill": [1, 1, 1], "outline": {"width": 0.05, "color": "#000000"}},
      "bar": {"shape": "capsule", "size": [2, 0.5], "direction": "horizontal"},
      "card": {"shape": "roundedRect", "size": [3, 2], "cornerRadius": 0.25},
      "ramp": {"shape": "polygon", "points": [[1, 1], [-1, -1], [1, -1]], "outline": {"width": 0.1}},
      "wheel": {"parts": [{"shape": "circle", "radius": 1}, {"shape": "capsule", "size": [0.1, 1.6], "rotation": 90, "offset": [0.5, 0]}]}
    }})", "test.json"));
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(library.size(), 6u);

    auto bone = library.find("bone");
    ASSERT_TRUE(bone);
    // Half of the 0.2 width. The outline of 0.05 does not widen the bounds, so it is laid inside
    // the shape.
    EXPECT_NEAR(bone->boundsMin.x, -0.1f, 1e-4);
    EXPECT_NEAR(bone->boundsMax.y, 0.5f, 1e-4);
    ASSERT_EQ(bone->parts.size(), 1u);
    EXPECT_TRUE(bone->parts[0].hasOutline());
    EXPECT_EQ(bone->parts[0].outline, Color::black());

    auto bar = library.find("bar");
    // For a horizontal capsule the size still reads as x, then y: 2 long and 0.5 high.
    EXPECT_NEAR(bar->size().x, 2, 1e-4);
    EXPECT_NEAR(bar->size().y, 0.5f, 1e-4);

    auto ramp = library.find("ramp");
    ASSERT_TRUE(ramp->parts[0].hasOutline());
    EXPECT_EQ(ramp->parts[0].outer.size(), 3u) << "polygons keep their points";

    auto wheel = library.find("wheel");
    ASSERT_EQ(wheel->parts.size(), 2u);
    // Turned by 90 degrees, the capsule of length 1.6 reaches 0.8 to either side; the offset of
    // 0.5 takes it to 1.3, while the circle ends at 1.
    EXPECT_NEAR(wheel->boundsMax.x, 1.3f, 1e-3) << "the rotated, offset spoke reaches past the rim";
    EXPECT_EQ(library.find("nothing"), nullptr);
}

TEST(SpriteLibrary, BadEntriesAreReportedWithFileAndNameAndSkipped) {
    struct Case {
        const char* definition;
        // A fragment that the logged message must contain, not the whole message. Parts are
        // numbered from 1 in it, so the second entry of a list is reported as part 2.
        const char* problem;
    } cases[] = {
        {R"({"shape": "hexagon"})", "unknown shape \"hexagon\""},
        {R"({"fill": "#ffffff"})", "\"shape\" is missing"},
        {R"({"shape": "circle"})", "\"radius\" is missing"},
        {R"({"shape": "circle", "radius": -1})", "\"radius\" must be positive"},
        {R"({"shape": "capsule", "size": [0.2]})", "\"size\" must be [x, y]"},
        {R"({"shape": "capsule", "size": [1, 2], "direction": "diagonal"})", "\"direction\""},
        {R"({"shape": "roundedRect", "size": [1, 1], "outline": {"width": 0.6}})", "the outline is wider than the shape"},
        {R"({"shape": "polygon", "points": [[0, 0], [2, 2], [2, 0], [0, 1]]})", "the polygon's edges cross"},
        {R"({"shape": "polygon", "points": [[0, 0], [1, 1], [2, 2]]})", "the polygon has no area"},
        {R"({"shape": "polygon", "points": [[0, 0], [1, 1]]})", "a polygon needs 3 to 256 points"},
        {R"({"shape": "circle", "radius": 1, "fill": "red"})", "\"fill\" must be"},
        {R"({"shape": "circle", "raduis": 1})", "unknown field \"raduis\""},
        {R"({"parts": [{"shape": "circle", "radius": 1}, {"shape": "circle"}]})", "part 2: \"radius\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        // A new library and log for each case, so that the count of one error below belongs to
        // this definition alone.
        SpriteLibrary library;
        LogCapture log;
        // The definition is spliced in after a valid sprite, and the closing braces end the sprite
        // table and the file.
        const std::string text = std::string(R"({"version": 1, "sprites": {"good": {"shape": "circle", "radius": 1}, "bad": )") +
                                 c.definition + "}}";
        // Loading succeeds despite the bad entry: false is kept for a file that cannot be used at
        // all, as the next test shows.
        EXPECT_TRUE(library.loadText(text, "content/sprites.json"));
        EXPECT_TRUE(library.find("good")) << "the rest still loads";
        EXPECT_FALSE(library.find("bad"));
        // One bad sprite gives exactly one message, even when the fault sits in one of its parts.
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("content/sprites.json: sprite \"bad\": "), std::string::npos) << log.errors()[0];
        EXPECT_NE(log.errors()[0].find(c.problem), std::string::npos) << log.errors()[0];
    }
}

TEST(SpriteLibrary, AFileThatIsNotASpriteFileLoadsNothing) {
    SpriteLibrary library;
    LogCapture log;
    EXPECT_FALSE(library.loadText("{not json", "a.json"));
    // This is valid JSON, so it gets another message than the text before it: \"expected\" instead
    // of \"not valid JSON\".
    EXPECT_FALSE(library.loadText(R"({"sprites": []})", "b.json"));
    EXPECT_FALSE(library.loadFile("/nonexistent/sprites.json"));
    EXPECT_EQ(library.size(), 0u);
    EXPECT_TRUE(log.contains("a.json: not valid JSON"));
    EXPECT_TRUE(log.contains("b.json: expected"));
    EXPECT_TRUE(log.contains("/nonexistent/sprites.json: cannot read"));
}

TEST(SpriteLibrary, TheGameSpritesAllLoad) {
    SpriteLibrary library;
    LogCapture log;
    ASSERT_TRUE(library.loadFile(Content::path("sprites.json")));
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    // Renaming or removing one of these sprites in the content file has to be matched here.
    for (const char* name : {"bone", "bone_short", "bone_long", "torso", "head", "platform", "stair_block", "ramp",
                             "ground", "crate", "wheel", "coin", "star", "sparkle", "particle_dot", "fracture"})
        EXPECT_TRUE(library.find(name)) << name;
}

namespace {

/// A sprite file of one circle named `name`, in a temporary folder removed with the object.
struct SpriteFile {
    // The process id keeps test runs going on at the same time from sharing a file. Two objects
    // with the same name in one process do get the same path, which the test below relies on.
    explicit SpriteFile(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("ragfall-sprites-" + name + "-" + std::to_string(::getpid()) + ".json")) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before anyone reads it.
        std::ofstream(path) << R"({"version": 1, "sprites": {")" << name
                            << R"(": {"shape": "circle", "radius": 0.5, "fill": "#ff0000"}}})";
    }
    // Removing a file that is already gone is no error, so a test may delete it early.
    ~SpriteFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

} // namespace

TEST(SpriteLibrary, AFileAddedWhenNeededIsReadAtTheFirstMissOnlyAndOnce) {
    SpriteFile late("late_dot");
    SpriteLibrary library;
    ASSERT_TRUE(library.loadText(R"({"version": 1, "sprites": {"box": {"shape": "circle", "radius": 1}}})", "a.json"));
    // Registering does not open the file, so the library still counts it as pending.
    library.addFileWhenNeeded(late.path.string());
    EXPECT_TRUE(library.hasPending());
    EXPECT_TRUE(library.find("box"));
    EXPECT_TRUE(library.hasPending()) << "a sprite already there needs no file read";
    // Deleting the file while it waits exposes the moment of reading: had it been read at
    // registration, the lookup below would succeed.
    std::filesystem::remove(late.path);
    LogCapture log;
    EXPECT_FALSE(library.find("late_dot")) << "the file is read now, and it is gone";
    EXPECT_TRUE(log.contains("cannot read the sprite file"));

    SpriteFile again("late_dot");
    // Same name and process, so the same path as before, and this time the file exists. It is
    // still not queued again, since the path has been registered once, even though reading it
    // failed.
    library.addFileWhenNeeded(again.path.string());
    EXPECT_FALSE(library.hasPending()) << "a file is registered once";
    SpriteFile other("other_dot");
    library.addFileWhenNeeded(other.path.string());
    // Two means \"box\" and \"other_dot\"; \"late_dot\" would make it three if its file had been
    // taken up again.
    EXPECT_EQ(library.size(), 2u) << "counting reads what waits";
    EXPECT_TRUE(library.find("other_dot"));
}

TEST(SpriteLibrary, ARendererBuiltWhileAFileWaitsLooksItsSpriteUpAtItsFirstDraw) {
    SpriteFile late("waiting_dot");
    // The shared library keeps this sprite after the test, so the name must not be one that other
    // tests expect to be absent.
    SpriteLibrary::shared().addFileWhenNeeded(late.path.string());
    World world;
    LogCapture log;
    auto* good = world.createGameObject("Good")->addComponent<SpriteRenderer>();
    good->setSprite("waiting_dot");
    auto* bad = world.createGameObject("Bad")->addComponent<SpriteRenderer>();
    // Misspelled on purpose. With a file still waiting, the name cannot be called unknown yet, so
    // setting it must log nothing.
    bad->setSprite("waiting_dott");
    EXPECT_TRUE(SpriteLibrary::shared().hasPending()) << "building reads no sprite file";
    EXPECT_TRUE(log.errors().empty());

    // Asking for the sprite resolves the name: the lookup misses, the waiting file is read, and
    // the sprite is found in it.
    ASSERT_NE(good->sprite(), nullptr);
    EXPECT_FALSE(SpriteLibrary::shared().hasPending());
    // Nothing is left to read by now, so the miss is final and is reported with the object's name.
    EXPECT_EQ(bad->sprite(), nullptr);
    EXPECT_TRUE(log.contains("SpriteRenderer on \"Bad\": no sprite \"waiting_dott\"")) << "reported when it is drawn";
}

/*
 * Plays timed input scripts through an InputSystem and checks on which frame game code sees each
 * event. A ScriptedInput is built by chained calls or parsed from JSON, then handed to setScript,
 * which takes ownership and starts the script's clock. From there its events join the injected
 * ones in each frame, and targets given by name go through the installed resolver when their event
 * is due. Parse failures return null, fill the error text and log one error, while a target that
 * cannot be resolved costs just its own event.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ScriptedInputTest : ::testing::Test {
    void SetUp() override {
        Statics::resetAll();
        Input::reset();
    }
    World world;
    InputSystem& input = world.system<InputSystem>();
};

/// What game code saw, frame by frame: "frame:what".
std::vector<std::string> runAndRecord(World& world, InputSystem& input, int frames) {
    std::vector<std::string> seen;
    bool quit = false;
    for (int f = 1; f <= frames; ++f) {
        world.frame(kFrame);
        Vector2 p = Input::pointerPosition();
        if (Input::pointerDown()) seen.push_back(fmt::format("{}:down {},{}", f, p.x, p.y));
        if (Input::pointerUp()) seen.push_back(fmt::format("{}:up {},{}", f, p.x, p.y));
        for (Key k : {Key::Space, Key::Right}) {
            if (Input::getKeyDown(k)) seen.push_back(fmt::format("{}:{} down", f, keyName(k)));
            if (Input::getKeyUp(k)) seen.push_back(fmt::format("{}:{} up", f, keyName(k)));
        }
        if (!Input::inputString().empty()) seen.push_back(fmt::format("{}:text {}", f, Input::inputString()));
        if (input.quitRequested() && !quit) seen.push_back(fmt::format("{}:quit", f));
        // quitRequested stays true once set, so the previous value is kept to record the moment it
        // turns on. It starts as false in each call.
        quit = input.quitRequested();
    }
    return seen;
}

// The quit entry comes first in the list but last in time, so playback has to go by "at" and not
// by position in the file. The "comment" fields are accepted both at the root and in an event.
const char* kTimelineJson = R"({
  "version": 1,
  "comment": "one of everything",
  "events": [
    {"at": 1.0, "type": "quit"},
    {"at": 0.1, "type": "click", "x": 100, "y": 200},
    {"at": 0.25, "type": "keyPress", "key": "SPACE"},
    {"at": 0.3, "type": "text", "text": "hi"},
    {"at": 0.5, "type": "hold", "x": 50, "y": 60, "duration": 0.25},
    {"at": 0.6, "type": "keyDown", "key": "right", "comment": "drive"},
    {"at": 0.7, "type": "keyUp", "key": "right"}
  ]
})";

TEST_F(ScriptedInputTest, BuiltAndLoadedScriptsPlayOnTheRightFrames) {
    // At 60 frames per second an event at t fires in frame t * 60; second halves a frame later.
    const std::vector<std::string> expected = {"6:down 100,200", "7:up 100,200", "15:space down", "16:space up",
                                               "18:text hi",     "30:down 50,60", "36:right down", "42:right up",
                                               "45:up 50,60",    "60:quit"};
    auto built = std::make_unique<ScriptedInput>();
    built->click(0.1, {100, 200})
        .keyPress(0.25, Key::Space)
        .text(0.3, "hi")
        .hold(0.5, {50, 60}, 0.25)
        .keyDown(0.6, Key::Right)
        .keyUp(0.7, Key::Right)
        .quit(1.0);
    auto loaded = ScriptedInput::parse(kTimelineJson, "timeline.json");
    ASSERT_TRUE(loaded);
    // The end time is the latest event, here the quit that stands first in the file.
    EXPECT_DOUBLE_EQ(loaded->endTime(), 1.0);

    // The loop runs over pointers because a unique_ptr cannot be copied; the script is moved out
    // of the variable below.
    for (auto* script : {&built, &loaded}) {
        SCOPED_TRACE(script == &built ? "built" : "loaded");
        Statics::resetAll();
        Input::reset();
        // A new world per script starts at time zero. Being the newest, it is also the one that
        // the static Input calls read while it lives.
        World w;
        InputSystem& in = w.system<InputSystem>();
        in.setScript(std::move(*script));
        // One frame short of the end, so the quit is still to come and the script must not count
        // as finished.
        EXPECT_EQ(runAndRecord(w, in, 59), std::vector<std::string>(expected.begin(), expected.end() - 1));
        EXPECT_FALSE(in.script()->finished());
        // The count starts over in this call, so frame 60 of the script is recorded as frame 1.
        EXPECT_EQ(runAndRecord(w, in, 1), std::vector<std::string>{"1:quit"});
        EXPECT_TRUE(in.script()->finished());
    }
}

TEST_F(ScriptedInputTest, ShortHoldStillLastsAFrameAndScriptClockStartsWhenInstalled) {
    world.frame(kFrame);
    world.frame(kFrame);  // time already passed before the script is set does not count
    auto script = std::make_unique<ScriptedInput>();
    // The hold ends long before the next frame, but its release waits for frame 2, so game code
    // can see the pointer held. The key press at two frame lengths falls in that same frame.
    script->hold(0, {1, 2}, 0.001).keyPress(2 * kFrame, Key::Space);
    input.setScript(std::move(script));
    EXPECT_EQ(runAndRecord(world, input, 4),
              (std::vector<std::string>{"1:down 1,2", "2:up 1,2", "2:space down", "3:space up"}));
}

TEST_F(ScriptedInputTest, InjectedEventsComeBeforeScriptedOnesInAFrame) {
    auto script = std::make_unique<ScriptedInput>();
    script->pointerUp(0, {3, 4});
    input.setScript(std::move(script));
    input.pushPointer({PointerEvent::Type::Down, {3, 4}, 0});
    world.frame(kFrame);
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerUp());
    // The order matters for this check: had the scripted release come before the injected press,
    // the pointer would still be held.
    EXPECT_FALSE(Input::pointerHeld());
}

struct Seen {
    PointerEvent::Type type;
    Vector2 at;
    long frame;
    bool operator==(const Seen&) const = default;
    // Lets the test framework print readable values when the two lists differ.
    friend std::ostream& operator<<(std::ostream& os, const Seen& s) {
        return os << static_cast<int>(s.type) << "@(" << s.at.x << "," << s.at.y << ") frame " << s.frame;
    }
};

TEST_F(ScriptedInputTest, TargetsResolveThroughTheInstalledResolver) {
    std::vector<Seen> seen;
    input.addPointerListener([&](const PointerEvent& e) {
        // The frame number is stored with the event, so the comparison covers timing as well as
        // type and position.
        seen.push_back({e.type, e.position, Time::frameCount()});
        return true;
    });
    std::map<std::string, Vector2> ui = {{"Play", {10, 20}}, {"Charge", {300, 400}}};
    // The map is captured by reference, so a later change to ui is seen by the next lookup. An
    // unknown name returns nullopt, which is how the resolver reports a missing target.
    input.setTargetResolver([&](const std::string& name) -> std::optional<Vector2> {
        auto it = ui.find(name);
        return it == ui.end() ? std::nullopt : std::optional(it->second);
    });
    auto script = std::make_unique<ScriptedInput>();
    // Due frames are 1 for the first click, 6 and 12 for the hold, and 18 for the last press. The
    // missing target was due in frame 3 and must leave neither a press nor a release.
    script->click(0, "Play").click(0.05, "Missing").hold(0.1, "Charge", 0.1).pointerDown(0.3, {7, 7});
    input.setScript(std::move(script));

    LogCapture log;
    for (int i = 0; i < 6; ++i) world.frame(kFrame);
    ui["Charge"] = {0, 0};  // moves after the hold started: the release stays where it went down
    for (int i = 0; i < 14; ++i) world.frame(kFrame);
    using T = PointerEvent::Type;
    EXPECT_EQ(seen, (std::vector<Seen>{{T::Down, {10, 20}, 1},
                                       {T::Up, {10, 20}, 2},
                                       {T::Down, {300, 400}, 6},
                                       {T::Up, {300, 400}, 12},
                                       {T::Down, {7, 7}, 18}}));
    EXPECT_TRUE(log.contains("click at 0.05 s skipped: target 'Missing' not found"));
}

TEST_F(ScriptedInputTest, TargetsWithoutResolverAreSkippedWithALogLine) {
    auto script = std::make_unique<ScriptedInput>();
    script->click(0, "Play").keyPress(0, Key::Escape);
    input.setScript(std::move(script));
    LogCapture log;
    world.frame(kFrame);
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_TRUE(Input::getKeyDown(Key::Escape));  // the rest of the script still plays
    EXPECT_TRUE(log.contains("target 'Play' has no resolver installed"));
    world.frame(kFrame);
    // The release half of the click must be dropped along with the press, or game code would see
    // an up without a down.
    EXPECT_FALSE(Input::pointerUp());
    EXPECT_TRUE(input.script()->finished());
}

struct BadScript {
    const char* json;
    const char* problem;
};

// A valid entry goes in front, so the tested one has index 1 and the message has to count entries
// properly to say events[1].
std::string withEvent(const char* event) {
    return std::string(R"({"events": [{"at": 0, "type": "quit"}, )") + event + "]}";
}

TEST_F(ScriptedInputTest, MalformedScriptsFailNamingFileEntryAndProblem) {
    const BadScript roots[] = {
        {R"({"events": [)", "bad.json: not valid JSON"},
        {"[]", "bad.json: the root must be an object"},
        {R"({"events": {}})", "bad.json: missing \"events\" array"},
        {R"({"evnts": []})", "bad.json: unknown field \"evnts\" at the root"},
        {R"({"version": 2, "events": []})", "bad.json: unsupported \"version\" 2"},
    };
    // The misspelt names are deliberate: an unknown field or type is an error, so a typing mistake
    // in a script is reported and not silently ignored. A field that belongs to another type, such
    // as "key" on a quit, is refused too.
    const BadScript events[] = {
        {"5", "expected an object"},
        {R"({"at": 1})", "missing \"type\""},
        {R"({"type": "clik", "at": 1})", "unknown type \"clik\""},
        {R"({"type": "click", "x": 1, "y": 2})", "(click) \"at\" must be a number of seconds >= 0"},
        {R"({"type": "click", "at": -1, "x": 1, "y": 2})", "(click) \"at\" must be"},
        {R"({"type": "pointerDown", "at": 1, "x": 1})", "(pointerDown) \"x\" and \"y\" must both be numbers"},
        {R"({"type": "click", "at": 1, "x": 1, "y": 2, "target": "A"})", "(click) give either \"x\" and \"y\" or \"target\""},
        {R"({"type": "click", "at": 1})", "(click) give either"},
        {R"({"type": "click", "at": 1, "target": ""})", "(click) \"target\" must be a non-empty name"},
        {R"({"type": "click", "at": 1, "x": 1, "y": 2, "pointer": -1})", "(click) \"pointer\" must be an integer"},
        {R"({"type": "hold", "at": 1, "target": "A"})", "(hold) \"duration\" must be a number of seconds > 0"},
        {R"({"type": "keyPress", "at": 1, "key": "spacebar"})", "(keyPress) unknown key \"spacebar\""},
        {R"({"type": "keyDown", "at": 1})", "(keyDown) missing \"key\""},
        {R"({"type": "click", "at": 1, "x": 1, "y": 2, "targte": "A"})", "(click) unknown field \"targte\""},
        {R"({"type": "quit", "at": 1, "key": "a"})", "(quit) unknown field \"key\""},
        {R"({"type": "text", "at": 1})", "(text) \"text\" must be a string"},
    };
    auto check = [](const std::string& json, const std::string& problem) {
        SCOPED_TRACE(json);
        LogCapture log;
        std::string error;
        EXPECT_EQ(ScriptedInput::parse(json, "bad.json", &error), nullptr);
        EXPECT_NE(error.find(problem), std::string::npos) << error;
        // A fatal failure leaves just this lambda, which protects the read of errors()[0] below
        // and lets the loops go on with the next script.
        ASSERT_EQ(log.errors().size(), 1u);
        // The caller's error text and the log must tell the same story, though the log line may
        // hold more around it.
        EXPECT_NE(log.errors()[0].find(error), std::string::npos);
    };
    for (const BadScript& b : roots) check(b.json, b.problem);
    for (const BadScript& b : events) check(withEvent(b.json), std::string("bad.json: events[1]: ") + b.problem);
}

TEST_F(ScriptedInputTest, LoadReadsFilesAndNamesThemInErrors) {
    const std::string dir = ::testing::TempDir();
    // The names are appended directly, which relies on TempDir ending in a path separator.
    const std::string good = dir + "script_good.json", bad = dir + "script_bad.json";
    std::ofstream(good) << kTimelineJson;
    // The key is a number here, and a value that is not a string gets the same message as a
    // missing key.
    std::ofstream(bad) << withEvent(R"({"type": "keyUp", "at": 2, "key": 7})");
    LogCapture log;
    EXPECT_TRUE(ScriptedInput::load(good));
    std::string error;
    EXPECT_EQ(ScriptedInput::load(bad, &error), nullptr);
    EXPECT_EQ(error, bad + ": events[1]: (keyUp) missing \"key\" (a key name such as \"space\")");
    EXPECT_EQ(ScriptedInput::load(dir + "no_such_script.json", &error), nullptr);
    // The comparison is exact, so the second failure must replace the text left by the first and
    // not add to it.
    EXPECT_EQ(error, dir + "no_such_script.json: cannot open the file");
    // One capture spans the three loads: the good file adds nothing and the two failures add one
    // error each, even though the caller also received the text.
    EXPECT_EQ(log.errors().size(), 2u);
}

} // namespace

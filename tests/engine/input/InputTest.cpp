/*
 * Pushes raw key, pointer and text events into an InputSystem, runs world frames and checks what
 * the static Input calls report. Pushed events are queued and take effect in the next frame, so
 * the tests push first, call frame() and then read. Down and up edges, key repeats and text last
 * for one frame, while held keys and axis values carry over. Virtual axes are the exception to the
 * queue: a set value can be read at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The distance a key axis travels in one frame, taken from the engine's own rate so that the ramp
// checks follow it if the rate changes.
constexpr float kStep = Input::axisRampPerSecond * kFrame;

struct InputTest : ::testing::Test {
    void SetUp() override {
        // The fixture's world already exists when SetUp runs, so these resets act on the state
        // that the test is about to use.
        Statics::resetAll();
        Input::reset();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    World world;
    // Members are initialised in order of declaration, so world has to stand above this reference.
    InputSystem& input = world.system<InputSystem>();
};

// Bundles the three readings so that one comparison covers them and a check cannot overlook an
// unexpected edge.
struct KeyView {
    bool held, down, up;
    bool operator==(const KeyView&) const = default;
};
KeyView view(Key k) { return {Input::getKey(k), Input::getKeyDown(k), Input::getKeyUp(k)}; }
KeyView pointerView() { return {Input::pointerHeld(), Input::pointerDown(), Input::pointerUp()}; }

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    for (Key k : {Key::Space, Key::A, Key::F12}) {
        SCOPED_TRACE(std::string(keyName(k)));
        input.pushKey(k, true);
        frame();
        EXPECT_EQ(view(k), (KeyView{true, true, false}));
        input.pushKey(k, true);  // a second down of a held key is no new edge
        frame();
        EXPECT_EQ(view(k), (KeyView{true, false, false}));
        input.pushKey(k, false);
        frame();
        EXPECT_EQ(view(k), (KeyView{false, false, true}));
        frame();
        EXPECT_EQ(view(k), (KeyView{false, false, false}));
    }
    EXPECT_FALSE(Input::getKey(Key::B));
}

TEST_F(InputTest, DownAndUpInOneFrameShowBothEdgesForThatFrame) {
    std::vector<PointerEvent::Type> seen;
    input.addPointerListener([&](const PointerEvent& e) {
        seen.push_back(e.type);
        // Returning false leaves the event unconsumed, so this listener just watches.
        return false;
    });
    input.pushKey(Key::Return, true);
    input.pushKey(Key::Return, false);
    input.pushPointer({PointerEvent::Type::Down, {10, 20}, 0});
    input.pushPointer({PointerEvent::Type::Up, {12, 22}, 0});
    frame();
    // The key was pressed and released before the frame ran. It ends up not held, yet both edges
    // show, so a quick tap is not lost to code that looks once a frame.
    EXPECT_EQ(view(Key::Return), (KeyView{false, true, true}));
    EXPECT_EQ(pointerView(), (KeyView{false, true, true}));
    // The position is that of the last event in the frame, not the place where the press began.
    EXPECT_EQ(Input::pointerPosition(), Vector2(12, 22));
    EXPECT_EQ(seen, (std::vector{PointerEvent::Type::Down, PointerEvent::Type::Up}));
    frame();
    EXPECT_EQ(view(Key::Return), (KeyView{false, false, false}));
    EXPECT_EQ(pointerView(), (KeyView{false, false, false}));
}

TEST_F(InputTest, PointerStateFollowsOnlyThePrimaryPointer) {
    input.pushPointer({PointerEvent::Type::Down, {5, 5}, 0});
    // The last value is the pointer's number: 0 drives the pointer state in Input, and the press
    // by pointer 1 must not move it.
    input.pushPointer({PointerEvent::Type::Down, {300, 300}, 1});
    frame();
    EXPECT_EQ(pointerView(), (KeyView{true, true, false}));
    EXPECT_EQ(Input::pointerPosition(), Vector2(5, 5));
    input.pushPointer({PointerEvent::Type::Up, {300, 300}, 1});
    input.pushPointer({PointerEvent::Type::Move, {40, 50}, 0});
    frame();
    // The release of pointer 1 must not end the press of pointer 0.
    EXPECT_EQ(pointerView(), (KeyView{true, false, false}));
    EXPECT_EQ(Input::pointerPosition(), Vector2(40, 50));
}

TEST_F(InputTest, KeyRepeatMarksHeldKeyOnly) {
    input.pushKey(Key::Backspace, true);
    frame();
    // The first press counts as a repeat too, so code that handles repeats, such as text deletion,
    // needs no separate check for the key going down.
    EXPECT_TRUE(Input::getKeyRepeat(Key::Backspace));
    frame();
    EXPECT_FALSE(Input::getKeyRepeat(Key::Backspace));
    input.pushKeyRepeat(Key::Backspace);
    input.pushKeyRepeat(Key::Tab);  // not held: ignored
    frame();
    EXPECT_TRUE(Input::getKeyRepeat(Key::Backspace));
    // A repeat is no new press: the key has been held throughout.
    EXPECT_FALSE(Input::getKeyDown(Key::Backspace));
    EXPECT_FALSE(Input::getKeyRepeat(Key::Tab));
}

struct AxisCase {
    Key key;
    const char* axis;
    float sign;
};

TEST_F(InputTest, KeyAxesRampLikeAStickAndRawIsFull) {
    const AxisCase cases[] = {{Key::Right, "Horizontal", 1},  {Key::D, "Horizontal", 1},
                              {Key::Left, "Horizontal", -1},  {Key::A, "Horizontal", -1},
                              {Key::Up, "Vertical", 1},       {Key::W, "Vertical", 1},
                              {Key::Down, "Vertical", -1},    {Key::S, "Vertical", -1}};
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(std::string(keyName(c.key)));
        // The axes keep their value between frames, so without this reset the second key would
        // start from what the first one left.
        Input::reset();
        input.pushKey(c.key, true);
        frame();
        EXPECT_NEAR(Input::getAxis(c.axis), c.sign * kStep, 1e-5);
        EXPECT_EQ(Input::getAxisRaw(c.axis), c.sign);
        frame(9);
        // One frame plus nine makes ten steps. With a step of 0.05 the axis stands at 0.5, while
        // the raw reading was full from the first frame.
        EXPECT_NEAR(Input::getAxis(c.axis), c.sign * 10 * kStep, 1e-5);
        frame(30);
        EXPECT_EQ(Input::getAxis(c.axis), c.sign);  // clamped at full deflection
        input.pushKey(c.key, false);
        frame();
        // Release lets the axis fall by one step per frame, from 1 to 0.95, instead of dropping at
        // once; the raw reading does drop at once.
        EXPECT_NEAR(Input::getAxis(c.axis), c.sign * (1 - kStep), 1e-5);
        EXPECT_EQ(Input::getAxisRaw(c.axis), 0);
        frame(40);
        EXPECT_EQ(Input::getAxis(c.axis), 0);
    }
}

TEST_F(InputTest, ReversalSnapsThroughZeroAndOppositeKeysCancel) {
    input.pushKey(Key::Right, true);
    frame(40);
    ASSERT_EQ(Input::getAxis("Horizontal"), 1);
    input.pushKey(Key::Right, false);
    input.pushKey(Key::A, true);
    frame();
    // A plain ramp would read 0.95 here. A key for the other direction starts again from zero, so
    // the first frame already reads one step to the left.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -kStep, 1e-5);
    input.pushKey(Key::D, true);
    frame();
    // A and D are both down now, and their raw values of -1 and 1 add up to 0.
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0);
    EXPECT_EQ(Input::getAxis("Vertical"), 0);
}

TEST_F(InputTest, VirtualAxisWinsWhenLargerAndIsClamped) {
    input.pushKey(Key::Right, true);
    frame(5);  // keys at 0.25
    Input::setVirtualAxis("Horizontal", -0.9f);
    // Size decides, not sign: 0.9 beats the 0.25 from the keys. Further down 0.1 loses to that
    // same 0.25.
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -0.9f);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1);  // the raw key reading is the larger
    Input::setVirtualAxis("Horizontal", 0.1f);
    EXPECT_NEAR(Input::getAxis("Horizontal"), 5 * kStep, 1e-5);

    // Values beyond 1 are accepted but cut to the range -1 to 1 when read.
    Input::setVirtualAxis("Vertical", 3.0f);
    EXPECT_EQ(Input::getAxis("Vertical"), 1);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 1);
    Input::setVirtualAxis("Vertical", -3.0f);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), -1);
    // Zero is how a virtual axis lets go; until then the value stays set.
    Input::setVirtualAxis("Vertical", 0);
    EXPECT_EQ(Input::getAxis("Vertical"), 0);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndLogsOnce) {
    LogCapture log;
    EXPECT_EQ(Input::getAxis("Jump"), 0);
    EXPECT_EQ(Input::getAxisRaw("Jump"), 0);
    Input::setVirtualAxis("Jump", 1);
    // Three calls used the bad name and one line is expected, so a mistake in code that runs every
    // frame does not flood the log.
    EXPECT_EQ(log.count("unknown axis 'Jump'"), 1);
}

TEST_F(InputTest, TextCollectsWithinOneFrame) {
    input.pushText("ab");
    input.pushText("ç");
    frame();
    // The pieces are joined in the order of pushing, and a character of more than one byte comes
    // through whole.
    EXPECT_EQ(Input::inputString(), "abç");
    frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, FirstConsumingListenerStopsPropagation) {
    std::vector<std::string> calls;
    // The returned number is the handle for removal. Listeners hear an event in the order they
    // were added until one returns true.
    int a = input.addPointerListener([&](const PointerEvent&) {
        calls.push_back("a");
        return false;
    });
    int b = input.addPointerListener([&](const PointerEvent&) {
        calls.push_back("b");
        return true;
    });
    int c = input.addPointerListener([&](const PointerEvent&) {
        calls.push_back("c");
        return true;
    });
    input.pushPointer({PointerEvent::Type::Down, {1, 1}, 0});
    frame();
    // b consumed the event, so c did not hear it. Once b is removed, a still passes the event on
    // and c gets its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    input.removePointerListener(b);
    input.pushPointer({PointerEvent::Type::Up, {1, 1}, 0});
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));

    // A listener may remove itself and add another while it runs; the new one hears the next event.
    calls.clear();
    input.removePointerListener(a);
    input.removePointerListener(c);
    // The id is known only after addPointerListener returns, so the lambda captures this variable
    // by reference and reads it when the event arrives.
    int self = 0;
    self = input.addPointerListener([&](const PointerEvent&) {
        input.removePointerListener(self);
        input.addPointerListener([&](const PointerEvent&) {
            calls.push_back("late");
            return false;
        });
        // The listener still uses its captures after removing itself, so the system has to keep
        // the function alive until the call returns.
        calls.push_back("self");
        return false;
    });
    input.pushPointer({PointerEvent::Type::Move, {2, 2}, 0});
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    input.pushPointer({PointerEvent::Type::Move, {3, 3}, 0});
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "late"}));
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    // Starts at 1 because the zero value is not a key with a name to look up. The loop expects the
    // keys to be numbered without gaps up to Key::Count.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
    // Some names have alternatives in spelling or case, but not every variant counts: "F12" is
    // found while "f3" gives Key::Unknown, as do an empty and an unlisted name.
    const std::pair<const char*, Key> aliases[] = {
        {"SPACE", Key::Space}, {"Esc", Key::Escape}, {"enter", Key::Return}, {"num7", Key::Num7},
        {"F12", Key::F12},     {"", Key::Unknown},   {"f3", Key::Unknown},   {"spacebar", Key::Unknown}};
    for (auto [name, key] : aliases) EXPECT_EQ(keyFromName(name), key) << name;
}

TEST_F(InputTest, StaticsResetClearsInputState) {
    input.pushKey(Key::Left, true);
    input.pushPointer({PointerEvent::Type::Down, {9, 9}, 0});
    input.pushText("x");
    // The pushed events need a frame to arrive; five frames also ramp the horizontal axis away
    // from zero, so the reset has something to clear.
    frame(5);
    Input::setVirtualAxis("Vertical", 0.5f);
    // The reset reaches the input of the living world, including the virtual axis, which no key
    // event would clear.
    Statics::resetAll();
    EXPECT_FALSE(Input::getKey(Key::Left));
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(Input::pointerPosition(), Vector2());
    EXPECT_EQ(Input::getAxis("Horizontal"), 0);
    EXPECT_EQ(Input::getAxis("Vertical"), 0);
}

TEST_F(InputTest, VibrateWithoutControllerDoesNothing) {
    Input::vibrate();  // no SDL initialised, no controller
    input.setPollSdl(true);
    frame();  // SDL not running: polling is a no-op
    Input::vibrate();
    EXPECT_EQ(input.controllerCount(), 0);
    EXPECT_FALSE(input.quitRequested());
}

} // namespace

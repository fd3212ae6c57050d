/*
 * Feeds hand-built SDL events and a virtual controller to a World's InputSystem, then checks what
 * the static Input queries, pointer listeners and behaviours report. The helpers only put events
 * on SDL's queue; the next world.frame reads them, so a test pushes, runs a frame and then
 * asserts. Input's state outlives a single test, so SetUp resets it and runs one frame to empty
 * the queue first.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// SDL's video and event subsystems on the dummy driver, with one 640 × 360 window.
struct SdlSession {
    // gtest's ASSERT macros cannot be used in a constructor, so a failure is left in ok or a null
    // window for SetUp to report.
    SdlSession() {
        // The driver is picked while the video subsystem starts, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (ok) window = SDL_CreateWindow("input test", 0, 0, 640, 360, 0);
    }
    ~SdlSession() {
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    Uint32 windowId() const { return SDL_GetWindowID(window); }
    bool ok = false;
    SDL_Window* window = nullptr;
};

struct AppEvents : Behaviour {
    // Belongs to the test and must be set before a focus or pause callback runs, as neither checks
    // for null.
    std::vector<std::string>* log = nullptr;
    void onApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
    void onApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
};

struct SdlInputTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(sdl.ok) << SDL_GetError();
        ASSERT_NE(sdl.window, nullptr) << SDL_GetError();
        Statics::resetAll();
        Input::reset();
        input.setPollSdl(true);
        world.frame(kFrame);  // drains the window's own start-up events
    }
    // SDL copies the event into its queue and returns 1; 0 means an event filter dropped it. A
    // failed ASSERT leaves only this helper, so the test itself carries on.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // The scancode and state stay zero, so the event type alone tells a press from a release.
    void key(SDL_Keycode k, Uint32 type, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = sdl.windowId();
        e.key.repeat = static_cast<Uint8>(repeat);
        e.key.keysym.sym = k;
        push(e);
    }
    // Motion and button data are different members of the SDL_Event union, so the fields are
    // filled through the one that matches the type. The button is ignored for motion.
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = sdl.windowId();
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = sdl.windowId();
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
    void fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = sdl.windowId();
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = sdl.windowId();
        e.window.event = what;
        push(e);
    }
    SdlSession sdl;  // outlives the world, whose input system closes controllers first
    World world;
    // Refers into world, so it must be declared after it.
    InputSystem& input = world.system<InputSystem>();
};

TEST_F(SdlInputTest, KeysMouseAndTextArriveInOrder) {
    std::vector<PointerEvent> seen;
    // The listener stays registered and holds seen by reference, so no frame may run after the
    // test body ends.
    input.addPointerListener([&](const PointerEvent& e) {
        seen.push_back(e);
        return false;
    });
    key(SDLK_SPACE, SDL_KEYDOWN);
    key(SDLK_w, SDL_KEYDOWN);
    key(SDLK_F5, SDL_KEYDOWN);  // not a Key: ignored
    mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    mouse(SDL_MOUSEBUTTONDOWN, 90, 90, SDL_BUTTON_RIGHT);    // only the left button points
    mouse(SDL_MOUSEBUTTONDOWN, 90, 90, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // a touch's mouse copy
    mouse(SDL_MOUSEBUTTONUP, 31, 41);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "é!");
    push(text);
    world.frame(kFrame);

    EXPECT_TRUE(Input::getKeyDown(Key::Space));
    EXPECT_TRUE(Input::getKey(Key::W));
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 1);
    // Press and release fell in the same frame, and neither edge may hide the other. The position
    // is that of the release, the later event.
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vector2(31, 41));
    EXPECT_EQ(Input::inputString(), "é!");
    // Of the four button events only the first press and the release get through.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(seen[0].position, Vector2(30, 40));
    EXPECT_EQ(seen[1].type, PointerEvent::Type::Up);

    // Space was not released, so this repeat must count as a repeat and not as a new press.
    key(SDLK_SPACE, SDL_KEYDOWN, 1);  // system key repeat
    key(SDLK_w, SDL_KEYUP);
    mouse(SDL_MOUSEMOTION, 200, 100);
    world.frame(kFrame);
    EXPECT_FALSE(Input::getKeyDown(Key::Space));
    EXPECT_TRUE(Input::getKeyRepeat(Key::Space));
    EXPECT_TRUE(Input::getKeyUp(Key::W));
    EXPECT_EQ(Input::pointerPosition(), Vector2(200, 100));
    // Typed text lasts for one frame only; none was pushed before this one.
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(SdlInputTest, FingersAreScaledToTheWindowAndNumberedFromZero) {
    std::vector<PointerEvent> seen;
    input.addPointerListener([&](const PointerEvent& e) {
        seen.push_back(e);
        return false;
    });
    fingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    fingerEvent(SDL_FINGERDOWN, 78, 0.25f, 0.5f);
    fingerEvent(SDL_FINGERMOTION, 99, 0.1f, 0.1f);  // never went down: ignored
    fingerEvent(SDL_FINGERMOTION, 78, 1.0f, 1.0f);
    fingerEvent(SDL_FINGERUP, 77, 0.5f, 0.5f);
    world.frame(kFrame);
    using T = PointerEvent::Type;
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].type, T::Down);
    // 0.5 × 640 = 320 and 0.25 × 360 = 90. Finger 78 lands at 0.25 × 640 = 160 and 0.5 × 360 =
    // 180.
    EXPECT_EQ(seen[0].position, Vector2(320, 90));
    EXPECT_EQ(seen[0].pointerId, 0);
    EXPECT_EQ(seen[1].pointerId, 1);
    EXPECT_EQ(seen[1].position, Vector2(160, 180));
    EXPECT_EQ(seen[2].type, T::Move);
    EXPECT_EQ(seen[2].pointerId, 1);
    EXPECT_EQ(seen[3].type, T::Up);
    EXPECT_EQ(seen[3].pointerId, 0);
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerUp());
    // Follows pointer 0, lifted at (0.5, 0.5), and not finger 78, which had moved to the far
    // corner (640, 360).
    EXPECT_EQ(Input::pointerPosition(), Vector2(320, 180));

    // The first finger's slot is free again: the next finger down is the primary pointer.
    fingerEvent(SDL_FINGERDOWN, 79, 0, 0);
    world.frame(kFrame);
    ASSERT_EQ(seen.size(), 5u);
    // Finger 78 is still down as pointer 1, so the new finger takes the lowest free number and not
    // 2.
    EXPECT_EQ(seen[4].pointerId, 0);
    EXPECT_TRUE(Input::pointerHeld());
}

TEST_F(SdlInputTest, WindowEventsReachBehavioursAndQuitRequests) {
    std::vector<std::string> log;
    world.createGameObject("app")->addComponent<AppEvents>()->log = &log;
    world.frame(kFrame);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already minimised: no second pause
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    world.frame(kFrame);
    // Compares the whole log, so a stray callback from the earlier frame would fail here too. Five
    // window events give four entries.
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    // Checked before the close event, so that the later true can only come from it.
    EXPECT_FALSE(input.quitRequested());

    windowEvent(SDL_WINDOWEVENT_CLOSE);
    world.frame(kFrame);
    EXPECT_TRUE(input.quitRequested());
}

TEST_F(SdlInputTest, QuitEventRequestsQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    world.frame(kFrame);
    EXPECT_TRUE(input.quitRequested());
}

struct RumbleLog {
    int calls = 0;
    Uint16 low = 0, high = 0;
};
// SDL calls the rumble callback as a plain function, so the result goes into a global that the
// test clears before use.
RumbleLog g_rumble;

// Returning 0 tells SDL that the rumble succeeded.
int recordRumble(void*, Uint16 low, Uint16 high) {
    ++g_rumble.calls;
    g_rumble.low = low;
    g_rumble.high = high;
    return 0;
}

TEST_F(SdlInputTest, ControllerStickFeedsAxesAndVibrateRumbles) {
    // Without focus SDL drops stick motion once a window exists; the dummy window never has focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    g_rumble = {};
    SDL_VirtualJoystickDesc desc{};
    // SDL rejects a description whose version is not set.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.Rumble = recordRumble;
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    world.frame(kFrame);
    ASSERT_EQ(input.controllerCount(), 1);
    // The attach call returned a device index, which must be turned into an instance id. The
    // lookup finds only joysticks that are already open, so a non-null result shows that the input
    // system opened this one.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);

    struct Case {
        Sint16 x, y;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {32767, 0, 1, 0},        // full right
        {0, -32768, 0, 1},       // full up (SDL's y grows downward)
        {4000, -4000, 0, 0},     // inside the dead zone
        {-16384, 0, -0.375f, 0}, // half left: (0.5 - 0.2) / 0.8 past the dead zone
    };
    // Both axes are set every time, so nothing carries over between cases. 4000 is about 0.12 of
    // full travel, below the 0.2 dead zone. The checks after the loop rely on the last case
    // leaving the stick at -0.375.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, c.x);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, c.y);
        world.frame(kFrame);
        EXPECT_NEAR(Input::getAxis("Horizontal"), c.horizontal, 1e-3);
        EXPECT_NEAR(Input::getAxisRaw("Vertical"), c.vertical, 1e-3);
    }

    // The stick at -0.375 against a key held right: the larger reading wins.
    input.pushKey(Key::Right, true);
    world.frame(kFrame);
    // After one frame the key's share of getAxis is still smaller than 0.375, so the stick wins;
    // getAxisRaw counts the key as a full 1.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.375f, 1e-3);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    world.frame(kFrame);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), -1);

    // Reaches the controller at once, with no frame in between.
    Input::vibrate();
    EXPECT_EQ(g_rumble.calls, 1);
    EXPECT_GT(g_rumble.low, 0);
    EXPECT_GT(g_rumble.high, 0);

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    world.frame(kFrame);
    EXPECT_EQ(input.controllerCount(), 0);
    // The D-pad was still held at detach, so its -1 must go away with the controller.
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 0);
    // With no controller left this must do nothing, so the count stays at 1.
    Input::vibrate();
    EXPECT_EQ(g_rumble.calls, 1);
}

} // namespace

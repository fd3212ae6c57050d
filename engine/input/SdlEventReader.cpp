/*
 * Drains SDL's event queue and translates it: keys, text, the left mouse button, mouse motion and
 * touches become pushes into the InputSystem, focus and minimising become calls on the World, and
 * device events open or close controllers. poll gives each event to handle, which passes touches
 * on to finger. fingers_ ties SDL's finger ids to small pointer ids while a finger is down, and
 * minimized_ keeps pause and resume calls alternating.
 */
#include "engine/input/SdlEventReader.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

// Letters and digits are mapped by their distance from the first one, so Key must list A to Z and
// Num0 to Num9 without gaps and in order: SDLK_c lies 2 past SDLK_a and gives Key::A + 2. Keys
// with no counterpart give Unknown, which handle drops.
Key keyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F12: return Key::F12;
    default: return Key::Unknown;
    }
}

/// Window coordinates to output pixels: they differ when the drawable is larger than the window
/// (high-DPI displays). `normalized` positions (fingers) are fractions of the window.
Vector2 toOutput(Uint32 windowId, float x, float y, bool normalized) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) window = SDL_GetMouseFocus();
    if (!window) return {x, y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    // Guards the division below against a window that reports no size.
    if (ww <= 0 || wh <= 0) return {x, y};
    // Without a renderer the output counts as window-sized. With a window 800 wide and an output
    // of 1600, a mouse x of 100 becomes 200 and a finger x of 0.25 becomes 400.
    int ow = ww, oh = wh;
    if (SDL_Renderer* r = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(r, &ow, &oh);
    if (normalized) return {x * static_cast<float>(ow), y * static_cast<float>(oh)};
    return {x * static_cast<float>(ow) / static_cast<float>(ww), y * static_cast<float>(oh) / static_cast<float>(wh)};
}

} // namespace

bool SdlEventReader::sdlReady() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

SdlEventReader::SdlEventReader() {
    // SDL counts initialisations per subsystem, so the flag records that there is one for the
    // destructor to give back. A failure costs only the controllers; other events are still read.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        controllerSubsystem_ = true;
    else
        Debug::logWarning(std::string("input: game controllers unavailable: ") + SDL_GetError());
}

SdlEventReader::~SdlEventReader() {
    // Nothing is closed when the subsystem did not start or SDL has already been shut down.
    if (!controllerSubsystem_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    controllers_.closeAll();  // while the subsystem still runs
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlEventReader::poll(InputSystem& input, World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, input, world);
}

void SdlEventReader::handle(const SDL_Event& e, InputSystem& input, World& world) {
    switch (e.type) {
    case SDL_QUIT: input.requestQuit(); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: input.requestQuit(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: world.sendApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: world.sendApplicationFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) world.sendApplicationPause(true);
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Restored and maximised events can also arrive for a window that was not minimised;
            // the flag keeps those from sending a resume without a pause.
            if (minimized_) world.sendApplicationPause(false);
            minimized_ = false;
            break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key = keyFromSdl(e.key.keysym.sym);
        if (key == Key::Unknown) break;
        // Repeats take their own path because applyKey ignores a second down of a held key, so
        // they would be lost as ordinary downs.
        if (e.type == SDL_KEYUP)
            input.pushKey(key, false);
        else if (e.key.repeat)
            input.pushKeyRepeat(key);
        else
            input.pushKey(key, true);
        break;
    }
    case SDL_TEXTINPUT: input.pushText(e.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too; SDL's mouse copies of them would double every tap.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.pushPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                           toOutput(e.button.windowID, static_cast<float>(e.button.x),
                                    static_cast<float>(e.button.y), false),
                           0});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.pushPointer({PointerEvent::Type::Move,
                           toOutput(e.motion.windowID, static_cast<float>(e.motion.x),
                                    static_cast<float>(e.motion.y), false),
                           0});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: finger(e, input); break;
    // SDL gives a device index in `which` for an added controller but an instance id for a removed
    // one, so open and close receive different kinds of number.
    case SDL_CONTROLLERDEVICEADDED: controllers_.open(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: controllers_.close(e.cdevice.which); break;
    default: break;
    }
}

// Picks the lowest id not in use: with 0 and 2 taken, a new finger gets 1. Once the finger holding
// 0 lifts, the next one down becomes the primary pointer, even while others stay on the screen.
int SdlEventReader::claimFinger(std::int64_t finger) {
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.pointerId == id; })) ++id;
    fingers_.push_back({finger, id});
    return id;
}

void SdlEventReader::finger(const SDL_Event& e, InputSystem& input) {
    const SDL_TouchFingerEvent& t = e.tfinger;
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&t](const Finger& f) { return f.finger == t.fingerId; });
    Vector2 at = toOutput(t.windowID, t.x, t.y, true);
    if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;  // a repeated down: the finger is already tracked
        input.pushPointer({PointerEvent::Type::Down, at, claimFinger(t.fingerId)});
        return;
    }
    if (it == fingers_.end()) return;  // went down before we were listening
    // Copied out because the erase below invalidates the iterator, and the up event still needs
    // the id.
    int id = it->pointerId;
    if (e.type == SDL_FINGERUP) {
        fingers_.erase(it);
        input.pushPointer({PointerEvent::Type::Up, at, id});
    } else {
        input.pushPointer({PointerEvent::Type::Move, at, id});
    }
}

} // namespace engine

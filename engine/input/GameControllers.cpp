/*
 * Keeps a list of opened SDL controllers and reduces them to one stick direction and a shared
 * rumble. Device events add pads by device index and drop them by instance id, while leftStick()
 * and rumble() walk whatever is open at the time. The constructor registers the object in the
 * current InputState, which is how Input::vibrate() finds it, and the destructor puts the earlier
 * registration back.
 */
#include "engine/input/GameControllers.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/input/InputState.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

constexpr Uint16 kRumbleStrength = 0x4000;  // a quarter of full: a tap, not a buzz
constexpr Uint32 kRumbleMs = 120;

// SDL axes run from -32768 to 32767, so full negative travel divides to slightly below -1 and is
// cut back to -1.
float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
    return std::max(-1.0f, SDL_GameControllerGetAxis(pad, a) / 32767.0f);
}

SDL_JoystickID instanceOf(SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

} // namespace

GameControllers::GameControllers() : previous_(InputState::get().controllers) { InputState::get().controllers = this; }

GameControllers::~GameControllers() {
    // If another instance has registered since, its pointer is left in place.
    if (InputState::get().controllers == this) InputState::get().controllers = previous_;
    closeAll();
}

void GameControllers::closeAll() {
    // After SDL_Quit the handles are already freed by SDL.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
}

void GameControllers::open(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad reported twice keeps a single entry, so one close() is enough to remove it.
    for (SDL_GameController* pad : pads_)
        if (instanceOf(pad) == id) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Debug::logWarning(std::string("input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(pad);
    Debug::log(std::string("input: game controller connected: ") + (name ? name : "unnamed"));
    pads_.push_back(pad);
}

void GameControllers::close(int instanceId) {
    auto it = std::find_if(pads_.begin(), pads_.end(),
                           [instanceId](SDL_GameController* p) { return instanceOf(p) == instanceId; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(*it);
    pads_.erase(it);
    Debug::log("input: game controller disconnected");
}

// The dead zone is judged on the stick's distance from the centre, so direction survives. Raw
// (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5, hence (0.5, 0); a corner (1, 1) is limited to length 1,
// about (0.71, 0.71). The early return also keeps a zero length out of the division below.
Vector2 GameControllers::applyDeadZone(Vector2 raw) {
    float m = raw.magnitude();
    if (m <= deadZone) return {};
    // Rescale so the first movement past the dead zone starts from 0, not from 0.2.
    float scaled = std::min(1.0f, (m - deadZone) / (1.0f - deadZone));
    Vector2 v = raw * (scaled / m);
    return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)};
}

Vector2 GameControllers::leftStick() const {
    Vector2 best;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return best;
    for (SDL_GameController* pad : pads_) {
        // SDL reports stick down as positive, so y is negated to make up positive.
        Vector2 v = applyDeadZone({axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -axis(pad, SDL_CONTROLLER_AXIS_LEFTY)});
        auto button = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
        float dx = static_cast<float>(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) -
                   static_cast<float>(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
        float dy = static_cast<float>(button(SDL_CONTROLLER_BUTTON_DPAD_UP)) -
                   static_cast<float>(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
        // The d-pad replaces the stick one component at a time; opposite directions held together
        // cancel to 0 and leave the stick's value.
        if (dx != 0) v.x = dx;
        if (dy != 0) v.y = dy;
        if (v.sqrMagnitude() > best.sqrMagnitude()) best = v;
    }
    return best;
}

void GameControllers::rumble() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (SDL_GameController* pad : pads_)
        if (SDL_GameControllerHasRumble(pad)) SDL_GameControllerRumble(pad, kRumbleStrength, kRumbleStrength, kRumbleMs);
}

} // namespace engine

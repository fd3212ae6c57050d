#pragma once
// Turns SDL's event queue into InputSystem events: the left mouse button and fingers (pointer),
// keys, typed text, controller plug / unplug, window close, focus and minimise.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/GameControllers.h"

union SDL_Event;

namespace engine {

class InputSystem;
class World;

class SdlEventReader {
public:
    /// Starts SDL's game controller subsystem (controllers already plugged in arrive as events).
    SdlEventReader();
    ~SdlEventReader();
    SdlEventReader(const SdlEventReader&) = delete;
    SdlEventReader& operator=(const SdlEventReader&) = delete;

    /// SDL's event subsystem is running (there is a queue to read).
    static bool sdlReady();

    /// Reads every queued SDL event: input goes to `input`, focus and pause to `world`.
    void poll(InputSystem& input, World& world);
    GameControllers& controllers() { return controllers_; }

private:
    void handle(const SDL_Event& e, InputSystem& input, World& world);
    void finger(const SDL_Event& e, InputSystem& input);
    /// Pointer id for a finger: the smallest free one, so the first finger down is 0.
    int claimFinger(std::int64_t finger);

    struct Finger {
        std::int64_t finger;
        int pointerId;
    };
    GameControllers controllers_;
    std::vector<Finger> fingers_;
    bool controllerSubsystem_ = false;
    bool minimized_ = false;
};

} // namespace engine

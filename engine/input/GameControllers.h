#pragma once
// The game controllers SDL reports, opened as they are plugged in. Feeds the left stick (and
// d-pad) to the axes and plays vibration pulses. While it lives, Input::vibrate() reaches it.
#include <vector>

#include "engine/core/Math.h"

struct _SDL_GameController;

namespace engine {

class GameControllers {
public:
    GameControllers();
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    /// SDL_CONTROLLERDEVICEADDED carries a device index; REMOVED an instance id.
    void open(int deviceIndex);
    void close(int instanceId);
    void closeAll();
    int count() const { return static_cast<int>(pads_.size()); }

    /// The strongest deflection over the open controllers, dead zone removed, y up, each
    /// component in -1..1. A pressed d-pad direction reads as a full deflection.
    Vector2 leftStick() const;
    /// A short light rumble on every open controller that has rumble.
    void rumble();

    /// Share of the stick's travel, from the centre, that reads as 0.
    static constexpr float deadZone = 0.2f;
    /// Maps a raw stick position (each component -1..1) through the radial dead zone.
    static Vector2 applyDeadZone(Vector2 raw);

private:
    std::vector<_SDL_GameController*> pads_;
    GameControllers* previous_ = nullptr;
};

} // namespace engine

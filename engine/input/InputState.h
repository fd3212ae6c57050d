#pragma once
// The state behind Input's static reads, and the rules that change it. Written only by
// InputSystem (one event at a time, in the order they happened); internal to engine/input and
// to World, which owns one per world.
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class GameControllers;

struct InputState {
    /// The state of the world in use (each World owns one), or a process state outside worlds.
    static InputState& get();
    /// Makes `state` the one get() returns (nullptr: the process state); returns the previous.
    static InputState* use(InputState* state);

    static constexpr int kKeys = static_cast<int>(Key::Count);
    enum Axis { Horizontal, Vertical, AxisCount };
    /// Horizontal, Vertical, or -1 for an unknown name.
    static int axisIndex(std::string_view name);

    /// Edges and text belong to one frame: cleared before the frame's events are applied.
    void beginFrame();
    void applyKey(Key key, bool down);
    void applyKeyRepeat(Key key);
    void applyPointer(bool down, bool up, Vector2 position);
    /// Steps the smoothed key axes by `dt` unscaled seconds toward the keys held now.
    void stepAxes(float dt);
    float keyTarget(int axis) const;
    /// Logs the first use of an unknown axis name.
    void warnUnknownAxis(std::string_view name);

    std::array<bool, kKeys> held{}, down{}, up{}, repeat{};
    Vector2 pointer;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    std::array<float, AxisCount> smoothed{}, controller{}, virtualAxis{};
    std::string text;
    /// The open controllers of the polling InputSystem (vibrate() goes there); may be null.
    GameControllers* controllers = nullptr;
    std::set<std::string, std::less<>> warnedAxes;
};

} // namespace engine

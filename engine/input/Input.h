#pragma once
// What the player does, as game code reads it: keys, pointer, the "Horizontal" / "Vertical"
// axes (arrows / WASD, a game controller, the on-screen joystick), typed text, vibration.
// InputSystem fills it once per frame (phase 1) from SDL events or from a scripted event list.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
    Unknown, Space, Escape, Return, Backspace, Tab, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, F1, F2, F12,
    Count
};

/// "space", "escape", "left", "a", "1", "f12"… (case-insensitive); Key::Unknown otherwise.
/// "esc", "enter" and "num1"-style names are accepted too.
Key keyFromName(std::string_view name);
/// The canonical lower-case name keyFromName reads back ("unknown" for Key::Unknown).
std::string_view keyName(Key key);

class Input {
public:
    static bool getKey(Key key);
    /// True only in the frame the key went down.
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);
    /// True in the frame the key went down and in every frame the system's key repeat fired
    /// while it is held (text fields: a held Backspace keeps deleting).
    static bool getKeyRepeat(Key key);

    /// Primary pointer (left mouse button or first touch), in output pixels, origin top-left.
    static Vector2 pointerPosition();
    static bool pointerHeld();
    static bool pointerDown();
    static bool pointerUp();

    /// -1..1, smoothed for keys like a thumb stick; getAxisRaw is -1, 0 or 1 for keys.
    /// Keys, controller stick and on-screen joystick are combined: the largest magnitude wins.
    /// Vertical is positive up. Unknown names read 0 (and log once).
    static float getAxis(std::string_view name);
    static float getAxisRaw(std::string_view name);
    /// The on-screen joystick feeds the axes through this (0 when released); clamped to -1..1.
    static void setVirtualAxis(std::string_view name, float value);

    /// How fast a key axis moves toward its target, per second of unscaled time (0 to 1 in 1/3 s).
    static constexpr float axisRampPerSecond = 3.0f;

    /// Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();

    /// A short light pulse on a game controller with rumble; nothing otherwise.
    static void vibrate();

    /// Clears every state (tests). Open game controllers stay open.
    static void reset();
};

} // namespace engine

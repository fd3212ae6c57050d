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
Key keyFromName(std::string_view name);

class Input {
public:
    static bool getKey(Key key);
    /// True only in the frame the key went down.
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);

    /// Primary pointer (left mouse button or first touch), in output pixels, origin top-left.
    static Vector2 pointerPosition();
    static bool pointerHeld();
    static bool pointerDown();
    static bool pointerUp();

    /// -1..1, smoothed for keys like a thumb stick; getAxisRaw is -1, 0 or 1 for keys.
    static float getAxis(std::string_view name);
    static float getAxisRaw(std::string_view name);
    /// The on-screen joystick feeds the axes through this (0 when released).
    static void setVirtualAxis(std::string_view name, float value);

    /// Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();

    /// A short light pulse on a game controller with rumble; nothing otherwise.
    static void vibrate();

    /// Clears every state (tests).
    static void reset();
};

} // namespace engine

/*
 * Answers game code's questions about keys, pointer, axes and text from the one InputState that
 * st() returns, so nearly every call here is a plain read of shared state. Axis names are turned
 * into indexes first, and keys, controller and virtual axis are then merged into one value.
 * setVirtualAxis() and reset() are the calls that write that state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/Statics.h"
#include "engine/input/GameControllers.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

// Indexed by Key; the first name is canonical.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kNames = {
    "unknown", "space", "escape", "return", "backspace", "tab", "left", "right", "up", "down",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "f1", "f2", "f12"};

struct Alias {
    std::string_view name;
    Key key;
};
constexpr Alias kAliases[] = {{"esc", Key::Escape}, {"enter", Key::Return}, {"num0", Key::Num0},
                              {"num1", Key::Num1},  {"num2", Key::Num2},    {"num3", Key::Num3},
                              {"num4", Key::Num4},  {"num5", Key::Num5},    {"num6", Key::Num6},
                              {"num7", Key::Num7},  {"num8", Key::Num8},    {"num9", Key::Num9}};

// Count is the number of keys, not a key, so using it as an index would run past the last one.
bool valid(Key k) { return k != Key::Unknown && k != Key::Count; }
int idx(Key k) { return static_cast<int>(k); }

InputState& st() { return InputState::get(); }

// The comma expression yields true, which lets a namespace-scope initialiser register the reset
// during static initialisation.
[[maybe_unused]] const bool kResetRegistered = (Statics::onReset([] { Input::reset(); }), true);

// Compares magnitudes but keeps the sign: (0.3, -0.8, 0.5) gives -0.8. On a tie the earlier
// argument wins, so keys come before the controller and the controller before the virtual axis.
float strongest(float a, float b, float c) {
    float best = a;
    if (std::fabs(b) > std::fabs(best)) best = b;
    if (std::fabs(c) > std::fabs(best)) best = c;
    return std::clamp(best, -1.0f, 1.0f);
}

} // namespace

Key keyFromName(std::string_view name) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The index found is cast straight to Key, so kNames must stay in the enum's order.
    for (int i = 1; i < idx(Key::Count); ++i)
        if (kNames[i] == lower) return static_cast<Key>(i);
    for (const Alias& a : kAliases)
        if (a.name == lower) return a.key;
    return Key::Unknown;
}

std::string_view keyName(Key key) { return key == Key::Count ? kNames[0] : kNames[idx(key)]; }

bool Input::getKey(Key key) { return valid(key) && st().held[idx(key)]; }
bool Input::getKeyDown(Key key) { return valid(key) && st().down[idx(key)]; }
bool Input::getKeyUp(Key key) { return valid(key) && st().up[idx(key)]; }
bool Input::getKeyRepeat(Key key) { return valid(key) && st().repeat[idx(key)]; }

Vector2 Input::pointerPosition() { return st().pointer; }
bool Input::pointerHeld() { return st().pointerHeld; }
bool Input::pointerDown() { return st().pointerDown; }
bool Input::pointerUp() { return st().pointerUp; }

float Input::getAxis(std::string_view name) {
    int a = InputState::axisIndex(name);
    if (a < 0) {
        st().warnUnknownAxis(name);
        return 0;
    }
    return strongest(st().smoothed[a], st().controller[a], st().virtualAxis[a]);
}

float Input::getAxisRaw(std::string_view name) {
    int a = InputState::axisIndex(name);
    if (a < 0) {
        st().warnUnknownAxis(name);
        return 0;
    }
    // Differs from getAxis() only in the key part: the target the keys ask for now, not the
    // smoothed value.
    return strongest(st().keyTarget(a), st().controller[a], st().virtualAxis[a]);
}

void Input::setVirtualAxis(std::string_view name, float value) {
    int a = InputState::axisIndex(name);
    if (a < 0) {
        st().warnUnknownAxis(name);
        return;
    }
    // std::clamp would let NaN through, so non-finite values are stored as 0; infinity therefore
    // becomes 0, not 1.
    st().virtualAxis[a] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

const std::string& Input::inputString() { return st().text; }

void Input::vibrate() {
    if (GameControllers* pads = st().controllers) pads->rumble();
}

// The assignment wipes the whole state, including the controllers pointer. GameControllers
// registers itself only in its constructor, so without the save and restore vibrate() would find
// no controllers afterwards.
void Input::reset() {
    GameControllers* pads = st().controllers;
    st() = InputState{};
    st().controllers = pads;
}

} // namespace engine

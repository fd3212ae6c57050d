/*
 * Turns key, repeat and pointer events into state that lasts (held keys, pointer position) and
 * edges that live for one frame. beginFrame has to run before a frame's events, since it wipes the
 * edges they set, and stepAxes after them, since it reads the held keys. get() sends callers to
 * the state last bound through use(), or to a static one when none is bound.
 */
#include "engine/input/InputState.h"

#include <cmath>

#include "engine/log/Debug.h"

namespace engine {
namespace {

int idx(Key k) { return static_cast<int>(k); }

// Lands exactly on the target once it is within one step, so an axis does not overshoot: toward 1
// with a step of 0.25, 0.2 becomes 0.45 and 0.9 becomes 1.
float moveToward(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

InputState* g_bound = nullptr;

} // namespace

InputState& InputState::get() {
    static InputState process;
    return g_bound ? *g_bound : process;
}

InputState* InputState::use(InputState* state) {
    InputState* previous = g_bound;
    // Only the pointer is kept, so the bound state must outlive its binding.
    g_bound = state;
    return previous;
}

int InputState::axisIndex(std::string_view name) {
    if (name == "Horizontal") return Horizontal;
    if (name == "Vertical") return Vertical;
    return -1;
}

void InputState::beginFrame() {
    down.fill(false);
    up.fill(false);
    repeat.fill(false);
    pointerDown = pointerUp = false;
    text.clear();
}

void InputState::applyKey(Key key, bool isDown) {
    // Count is one past the last slot of the key arrays, so it must not be used as an index.
    if (key == Key::Unknown || key == Key::Count) return;
    int i = idx(key);
    // Only transitions are edges: a second down of a held key (or an up of a free one) is noise.
    if (isDown && !held[i]) {
        held[i] = down[i] = repeat[i] = true;
    } else if (!isDown && held[i]) {
        held[i] = false;
        up[i] = true;
    }
}

void InputState::applyKeyRepeat(Key key) {
    if (key == Key::Unknown || key == Key::Count) return;
    if (held[idx(key)]) repeat[idx(key)] = true;
}

void InputState::applyPointer(bool isDown, bool isUp, Vector2 position) {
    pointer = position;
    if (isDown && !pointerHeld) {
        pointerHeld = pointerDown = true;
    } else if (isUp && pointerHeld) {
        pointerHeld = false;
        pointerUp = true;
    }
}

// Opposite keys held together cancel to 0, while two keys for the same direction count once.
float InputState::keyTarget(int axis) const {
    auto h = [this](Key k) { return held[idx(k)]; };
    bool plus = axis == Horizontal ? h(Key::Right) || h(Key::D) : h(Key::Up) || h(Key::W);
    bool minus = axis == Horizontal ? h(Key::Left) || h(Key::A) : h(Key::Down) || h(Key::S);
    return static_cast<float>(plus) - static_cast<float>(minus);
}

void InputState::stepAxes(float dt) {
    // A negative dt counts as 0; a negative step would move the axis away from its target.
    float step = Input::axisRampPerSecond * std::max(0.0f, dt);
    for (int a = 0; a < AxisCount; ++a) {
        float target = keyTarget(a);
        // A reversal starts from the centre at once, as a thumb stick flicked across would.
        if (target * smoothed[a] < 0) smoothed[a] = 0;
        smoothed[a] = moveToward(smoothed[a], target, step);
    }
}

void InputState::warnUnknownAxis(std::string_view name) {
    if (warnedAxes.contains(name)) return;
    warnedAxes.emplace(name);
    Debug::logWarning("input: unknown axis '" + std::string(name) + "' (use \"Horizontal\" or \"Vertical\"); reads 0");
}

} // namespace engine

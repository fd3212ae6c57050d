#pragma once
// Tweens: a value driven from its current (or a given) value to an end value over a duration,
// with an easing curve, an optional delay, loops and a completion callback. They advance in
// phase 5 of the frame (after LateUpdate), on scaled time by default or on unscaled time with
// setUpdate(true), which keeps panels animating while the time scale is 0. A tween lands exactly
// on its end value in the frame its time runs out. A tween on an object that gets destroyed stops
// silently (no callback). Build one with a factory and chain the setters:
//   Tween::rotateLocal(wheel, {0, 0, 1440 + 37}, 4, RotateMode::FastBeyond360)
//       .ease(Ease::OutQuart).delay(0.5f).onComplete([this] { pay(); });
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

namespace engine {

class CanvasGroup;
class Object;
class Transform;

enum class RotateMode {
    /// The shortest way to the end angle on each axis.
    Fast,
    /// Interpolates the Euler angles as given: 0 -> 1477 turns four times and ends at 37.
    FastBeyond360,
};

class Tween {
public:
    /// An empty handle (inactive; every setter is a no-op).
    Tween() = default;

    /// World position; the start is read when the tween starts (after its delay).
    static Tween move(Transform& target, Vector3 to, float duration);
    static Tween moveLocal(Transform& target, Vector3 to, float duration);
    /// Local scale.
    static Tween scale(Transform& target, Vector3 to, float duration);
    /// World / local rotation as Euler angles in degrees.
    static Tween rotate(Transform& target, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
    static Tween rotateLocal(Transform& target, Vector3 eulerTo, float duration,
                             RotateMode mode = RotateMode::Fast);
    /// Alpha of a canvas group.
    static Tween fade(CanvasGroup& target, float to, float duration);
    /// Calls `setter` with the value each frame. Link it to an object (link()) when the setter
    /// touches one, so the tween stops with it.
    static Tween value(float from, float to, float duration, std::function<void(float)> setter);
    /// Whole numbers from `from` to `to` as text, for count-up labels; `setter` runs when the shown
    /// number changes (and once at the start).
    static Tween countUp(int from, int to, float duration, std::function<void(const std::string&)> setter);
    /// Runs `callback` after `seconds`.
    static Tween delayedCall(float seconds, std::function<void()> callback);

    /// Stops every tween linked to `target` (a Transform and its GameObject count as one);
    /// `complete` snaps each to its end and runs its callback. Returns how many were stopped.
    static int killAll(const Object& target, bool complete = false);

    Tween& ease(Ease e);
    Tween& delay(float seconds);
    /// Runs once, after the last loop (or when killed with complete).
    Tween& onComplete(std::function<void()> callback);
    /// True: advance on unscaled (real) time, ignoring the time scale.
    Tween& setUpdate(bool unscaled = true);
    /// `count` runs in all (-1 forever); Yoyo plays every second run backwards.
    Tween& loops(int count, LoopType type = LoopType::Restart);
    /// Stops the tween silently once `target` is destroyed.
    Tween& link(const Object& target);

    /// Stops the tween; `complete` first snaps it to its end value and runs its callback.
    void kill(bool complete = false);
    /// Still running (not finished, killed or stopped with its target).
    bool active() const;

private:
    explicit Tween(std::shared_ptr<TweenState> s) : state_(s) {}
    static Tween start(std::shared_ptr<TweenState> s);
    std::shared_ptr<TweenState> lock() const { return state_.lock(); }
    std::weak_ptr<TweenState> state_;
};

} // namespace engine

/*
 * Builds each tween as a shared state whose apply closure turns eased progress into a write on the
 * target, then hands it to the current world's TweenSystem. The returned handle holds only a weak
 * reference, so dropping it does not stop the tween, and setters do nothing once the state is
 * gone. Transform and canvas group tweens read their start value on the first apply call, not at
 * creation.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// e == 1 writes the end value itself: a + (b - a) * 1 can miss b by a rounding step.
template <class T>
T lerpTo(const T& a, const T& b, float e) {
    return e == 1.0f ? b : a + (b - a) * e;
}

std::shared_ptr<TweenState> newState(float duration, const Object* target) {
    auto s = std::make_shared<TweenState>();
    // A negative duration becomes 0.
    s->duration = std::max(0.0f, duration);
    if (target) {
        s->link = target->lifetime();
        s->linked = true;
    }
    return s;
}

} // namespace

Tween Tween::start(std::shared_ptr<TweenState> s) {
    // Needs a current world. The system must get the state before the move below empties `s`.
    World::current().system<TweenSystem>().add(s);
    return Tween(std::move(s));
}

Tween Tween::move(Transform& target, Vector3 to, float duration) {
    auto s = newState(duration, &target);
    Transform* t = &target;
    // The closure holds a raw pointer and relies on the link to the target's lifetime to stop it
    // in time. `from` is read once and kept, so later loops replay the same path instead of
    // starting from where the last one ended.
    s->apply = [t, to, from = Vector3{}, has = false](float e) mutable {
        if (!has) from = t->position(), has = true;
        t->setPosition(lerpTo(from, to, e));
    };
    return start(std::move(s));
}

Tween Tween::moveLocal(Transform& target, Vector3 to, float duration) {
    auto s = newState(duration, &target);
    Transform* t = &target;
    s->apply = [t, to, from = Vector3{}, has = false](float e) mutable {
        if (!has) from = t->localPosition(), has = true;
        t->setLocalPosition(lerpTo(from, to, e));
    };
    return start(std::move(s));
}

Tween Tween::scale(Transform& target, Vector3 to, float duration) {
    auto s = newState(duration, &target);
    Transform* t = &target;
    s->apply = [t, to, from = Vector3{}, has = false](float e) mutable {
        if (!has) from = t->localScale(), has = true;
        t->setLocalScale(lerpTo(from, to, e));
    };
    return start(std::move(s));
}

namespace {

// Serves both world and local rotation. Angles are interpolated per axis and only then made into a
// quaternion, which is what lets FastBeyond360 make full turns.
std::function<void(float)> rotation(Transform* t, Vector3 to, RotateMode mode, bool local) {
    return [t, to, mode, local, from = Vector3{}, end = Vector3{}, has = false](float e) mutable {
        if (!has) {
            has = true;
            from = local ? t->localEulerAngles() : t->eulerAngles();
            end = to;
            // Moves the end next to the start: from 350 to 10 the delta is 20, so the end becomes
            // 370 and the turn goes forward 20 degrees instead of back 340.
            if (mode == RotateMode::Fast)
                end = from + Vector3{Mathf::deltaAngle(from.x, to.x), Mathf::deltaAngle(from.y, to.y),
                                     Mathf::deltaAngle(from.z, to.z)};
        }
        // The last write uses `to` itself: 370 and 10 are the same orientation, but 10 carries no
        // rounding from the sum.
        Quaternion q = Quaternion::euler(e == 1.0f ? to : lerpTo(from, end, e));
        if (local)
            t->setLocalRotation(q);
        else
            t->setRotation(q);
    };
}

} // namespace

Tween Tween::rotate(Transform& target, Vector3 eulerTo, float duration, RotateMode mode) {
    auto s = newState(duration, &target);
    s->apply = rotation(&target, eulerTo, mode, false);
    return start(std::move(s));
}

Tween Tween::rotateLocal(Transform& target, Vector3 eulerTo, float duration, RotateMode mode) {
    auto s = newState(duration, &target);
    s->apply = rotation(&target, eulerTo, mode, true);
    return start(std::move(s));
}

Tween Tween::fade(CanvasGroup& target, float to, float duration) {
    auto s = newState(duration, &target);
    CanvasGroup* g = &target;
    s->apply = [g, to, from = 0.0f, has = false](float e) mutable {
        if (!has) from = g->alpha, has = true;
        g->alpha = lerpTo(from, to, e);
    };
    return start(std::move(s));
}

Tween Tween::value(float from, float to, float duration, std::function<void(float)> setter) {
    // No target is linked here, so the setter's captures must outlive the tween unless link() ties
    // it to an object.
    auto s = newState(duration, nullptr);
    s->apply = [from, to, setter = std::move(setter)](float e) {
        if (setter) setter(lerpTo(from, to, e));
    };
    return start(std::move(s));
}

Tween Tween::countUp(int from, int to, float duration, std::function<void(const std::string&)> setter) {
    auto s = newState(duration, nullptr);
    s->apply = [from, to, setter = std::move(setter), shown = 0L, has = false](float e) mutable {
        // Worked out in double because `to - from` can overflow an int, as from -2000000000 to
        // 2000000000. Going from 0 to 10, e = 0.26 gives 2.6 and shows 3.
        long n = e == 1.0f ? to : std::lround(from + (static_cast<double>(to) - from) * e);
        // `has` lets the first number through even when it is 0, the initial value of `shown`.
        if (has && n == shown) return;
        has = true;
        shown = n;
        if (setter) setter(std::to_string(n));
    };
    return start(std::move(s));
}

Tween Tween::delayedCall(float seconds, std::function<void()> callback) {
    auto s = newState(seconds, nullptr);
    // The wait is the duration, with no apply step. The callback sits in the same slot
    // onComplete() fills, so chaining that replaces it.
    s->complete = std::move(callback);
    return start(std::move(s));
}

int Tween::killAll(const Object& target, bool complete) {
    if (!World::exists()) return 0;
    auto* system = World::current().findSystem<TweenSystem>();
    // Matches on the lifetime pointer that newState and link() store, so unlinked tweens are never
    // hit.
    return system ? system->killAll(target.lifetime().get(), complete) : 0;
}

Tween& Tween::ease(Ease e) {
    if (auto s = lock()) s->ease = e;
    return *this;
}

Tween& Tween::delay(float seconds) {
    if (auto s = lock()) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto s = lock()) s->complete = std::move(callback);
    return *this;
}

Tween& Tween::setUpdate(bool unscaled) {
    if (auto s = lock()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (auto s = lock()) {
        // Any negative count means forever, and 0 still plays once.
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::link(const Object& target) {
    if (auto s = lock()) {
        // A tween has one link, so this replaces the factory's. On a move or fade, the new target
        // must not outlive the object being animated.
        s->link = target.lifetime();
        s->linked = true;
    }
    return *this;
}

void Tween::kill(bool complete) {
    // The locked pointer keeps the state alive while finish works on it, even if the callback
    // drops other references.
    if (auto s = lock()) TweenSystem::finish(*s, complete);
}

bool Tween::active() const {
    auto s = lock();
    return s && !s->finished && !s->targetGone();
}

} // namespace engine

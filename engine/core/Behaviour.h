#pragma once
// Base of game logic. Hooks run in the frame order of engine::World; a hook that waits must use
// a routine (startCoroutine), never block. Use Time::deltaTime, not wall time, so pause and
// slow motion apply.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collision2D;
class Collider2D;

class Behaviour : public Component {
public:
    /// Disabling runs onDisable but keeps the behaviour's routines running.
    void setEnabled(bool enabled);

    /// Before the first update (and first fixedUpdate) after the behaviour became active.
    virtual void start() {}
    // The per-frame hooks' empty defaults note that they were not overridden, so the frame loop
    // stops calling them; an override must not call these base versions.
    virtual void update() { skipUpdate_ = true; }
    /// Before each physics step; Time::deltaTime reads fixedDeltaTime here.
    virtual void fixedUpdate() { skipFixedUpdate_ = true; }
    virtual void lateUpdate() { skipLateUpdate_ = true; }

    /// Contacts are reported after the physics step, on the collider's object and on the object of
    /// its rigid body. As with the per-frame hooks, the empty defaults of enter and stay note that
    /// they were not overridden, and physics stops gathering contact data for them.
    virtual void onCollisionEnter2D(const Collision2D&) { skipCollisionEnter_ = true; }
    virtual void onCollisionStay2D(const Collision2D&) {
        skipCollisionStay_ = true;
        ++hearingChanges_;
    }
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerStay2D(Collider2D&) {
        skipTriggerStay_ = true;
        ++hearingChanges_;
    }
    virtual void onTriggerExit2D(Collider2D&) {}
    /// False once the base hook ran (the behaviour does not override it).
    bool hearsCollisionEnter() const { return !skipCollisionEnter_; }
    bool hearsCollisionStay() const { return !skipCollisionStay_; }
    bool hearsTriggerStay() const { return !skipTriggerStay_; }
    /// Bumps whenever some behaviour is found not to read stays: caches of who hears them check it.
    static std::uint64_t hearingChanges() { return hearingChanges_; }

    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationQuit() {}

    /// Runs the routine now up to its first wait; it stops with this object's deactivation or
    /// destruction. Starting on an inactive object does nothing (and logs).
    Coroutine startCoroutine(Routine routine);
    void stopCoroutine(const Coroutine& routine);
    void stopAllCoroutines();

protected:
    Behaviour() : Component(this) {}

private:
    friend class World;
    bool started_ = false;
    bool startQueued_ = false;
    bool runsHooks_ = false;      // as the hook lists last saw it
    bool recheckQueued_ = false;  // waits in World::recheck_
    std::uint64_t order_ = 0;     // creation order in its world
    bool skipUpdate_ = false;
    bool skipFixedUpdate_ = false;
    bool skipLateUpdate_ = false;
    bool skipCollisionEnter_ = false;
    bool skipCollisionStay_ = false;
    bool skipTriggerStay_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    static inline std::uint64_t hearingChanges_ = 0;
};

} // namespace engine

/*
 * Caches the world's physics system and turns changes of the enabled flag into World activation
 * calls.
 */
#include "engine/physics/PhysicsComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld& PhysicsComponent::physics() {
    if (!physics_) physics_ = &gameObject().world().system<PhysicsWorld>();
    return *physics_;
}

void PhysicsComponent::switchEnabled(bool on) {
    if (enabled() == on) return;
    setEnabledFlag(on);
    // The flag is already stored here, so a switch made while the object is inactive is still
    // remembered.
    if (!alive() || !gameObject().activeInHierarchy()) return;
    World& w = gameObject().world();
    if (on)
        w.activate(*this);
    else
        w.disable(*this);
}

} // namespace engine

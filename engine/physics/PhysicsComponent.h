#pragma once
// Base of the physics components: finds the world's PhysicsWorld once, and gives the components
// that can be switched off (colliders, joints, effectors) the enabled switch.
#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;

class PhysicsComponent : public Component {
protected:
    PhysicsComponent() = default;
    PhysicsWorld& physics();
    /// Null until physics() was first called (teardown paths must not create the system).
    PhysicsWorld* physicsIfCreated() const { return physics_; }
    /// Runs onEnable / onDisable as the switch and the object's activity require.
    void switchEnabled(bool on);

private:
    PhysicsWorld* physics_ = nullptr;
};

} // namespace engine

#pragma once
// Pushes (positive magnitude) or pulls (negative) the bodies whose colliders are inside the
// effector's area: the colliders on its object marked usedByEffector (usually triggers). Applied
// before every step, once per body, toward or away from the effector's position.
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/physics/PhysicsComponent.h"

namespace engine {

class Collider2D;

enum class EffectorForceMode2D {
    Constant,        // the magnitude as it is
    InverseLinear,   // divided by the scaled distance
    InverseSquared,  // divided by the scaled distance squared
};

/// Where a force is measured from (source) or applied at (target).
enum class EffectorSelection2D { Rigidbody, Collider };

class PointEffector2D final : public PhysicsComponent {
public:
    void setEnabled(bool on) { switchEnabled(on); }

    /// Newtons; negative attracts.
    float forceMagnitude = 0;
    /// A random amount in [-v, v] added each step.
    float forceVariation = 0;
    /// Scales the distance used by the inverse modes.
    float distanceScale = 1;
    EffectorForceMode2D forceMode = EffectorForceMode2D::Constant;
    EffectorSelection2D forceSource = EffectorSelection2D::Collider;
    EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;
    /// Extra linear and angular damping (per second) on the bodies inside.
    float drag = 0;
    float angularDrag = 0;
    bool useColliderMask = true;
    std::uint32_t colliderMask = 0xffffffffu;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroyRequested() override;

    // Used by the physics module, before each step.
    void apply(float dt);

private:
    void applyThrough(Collider2D& area, float dt, std::uint64_t stamp);
    Rng rng_;
};

} // namespace engine

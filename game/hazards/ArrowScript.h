#pragma once
// One arrow of a volley: flies at a constant speed toward its target, re-imposed every physics
// step so contacts never slow it, and sticks (body removed, tilted 25°) in a ragdoll part or in
// the ground ("PLATFORM"); anything else it flies through or past.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
class Transform;
}

class ArrowScript : public engine::Behaviour {
public:
    /// Units per second per fixed step: the velocity is direction × moveSpeed × fixedDeltaTime.
    float moveSpeed = 500;
    engine::Ref<engine::Rigidbody2D> rg2d;
    engine::Ref<engine::Transform> target;
    engine::Vector2 direction;
    /// The world rotation (degrees about z) of an arrow that struck.
    static constexpr float kStuckAngle = 25;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;

    /// True once the arrow has struck and stopped.
    bool stuck() const { return stuck_; }

private:
    bool stuck_ = false;
};

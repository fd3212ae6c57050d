#pragma once
// A self-sustaining pendulum (class `pendulum`): starts with a swing at the threshold speed, and
// every physics step a swing that slowed below the threshold inside the push range on its side is
// kicked back up to it, so it never dies down. The range is read as the z component of the
// rotation quaternion (the sine of half the angle), not as an angle.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
}

class pendulum : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> rigid2D;
    /// Negative: the push range on the left (quaternion z).
    float leftPushRange = -0.3f;
    float rightPushRange = 0.3f;
    /// Degrees per second.
    float velocityThreshold = 120;

    void start() override;
    void fixedUpdate() override { Push(); }

    void Push();
};

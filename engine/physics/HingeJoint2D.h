#pragma once
// A pin joint: the own body turns about the anchor relative to the connected body, optionally
// within angle limits and driven by a motor. The joint angle is the own body's rotation relative
// to the connected body since the joint was created, degrees, counter-clockwise positive.
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class HingeJoint2D final : public Joint2D {
public:
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    JointAngleLimits2D limits() const { return limits_; }
    /// Degrees; a min above max is swapped. Applies at once to a running joint.
    void setLimits(JointAngleLimits2D limits);
    void setLimits(float minDegrees, float maxDegrees) { setLimits(JointAngleLimits2D{minDegrees, maxDegrees}); }
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    /// Target speed of the own body relative to the connected one (deg/s) and its torque budget.
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D motor);

    float jointAngle() const;
    /// Degrees per second.
    float jointSpeed() const;

protected:
    b2Joint* create(b2World& world, const Frames& frames) override;

private:
    JointAngleLimits2D limits_;
    JointMotor2D motor_;
    bool useLimits_ = false;
    bool useMotor_ = false;
};

} // namespace engine

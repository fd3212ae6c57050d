#pragma once
// A wheel: the joint sits on the vehicle body and the wheel is the connected body. The wheel
// turns freely (or under its motor) and springs along the suspension axis. Motor speed is the
// wheel's spin relative to the vehicle in deg/s, counter-clockwise positive: a negative speed
// rolls a wheel on the ground toward +x.
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class WheelJoint2D final : public Joint2D {
public:
    JointSuspension2D suspension() const { return suspension_; }
    void setSuspension(JointSuspension2D suspension);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D motor);

    /// The wheel's spin relative to the vehicle body, deg/s.
    float jointSpeed() const;
    /// Suspension travel along its axis (m) and its rate (m/s).
    float jointTranslation() const;
    float jointLinearSpeed() const;

protected:
    b2Joint* create(b2World& world, const Frames& frames) override;
    bool ownIsBodyA() const override { return true; }

private:
    void applySpring();

    JointSuspension2D suspension_;
    JointMotor2D motor_;
    bool useMotor_ = false;
};

} // namespace engine

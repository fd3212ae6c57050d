/*
 * Builds a Box2D wheel joint from stored suspension and motor settings and keeps a live joint in
 * step with them. The setters always store first, so settings made while there is no joint are
 * picked up by create. Angles and speeds are in degrees here and converted to radians at the Box2D
 * calls.
 */
#include "engine/physics/WheelJoint2D.h"

#include <cmath>

#include "engine/physics/B2Convert.h"

namespace engine {
namespace {

b2WheelJoint* wheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }

} // namespace

b2Joint* WheelJoint2D::create(b2World& world, const Frames& f) {
    b2WheelJointDef def;
    def.bodyA = f.own;
    def.bodyB = f.other;
    def.localAnchorA = toB2(f.ownAnchor);
    def.localAnchorB = toB2(f.otherAnchor);
    // The axis is in body A's frame: an angle of 90 gives (0, 1), so the suspension turns with the
    // vehicle.
    float axis = suspension_.angle * kDeg2Rad;
    def.localAxisA.Set(std::cos(axis), std::sin(axis));
    // Without a frequency, stiffness and damping stay 0 and no spring acts.
    if (suspension_.frequency > 0)
        b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio, f.own, f.other);
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

void WheelJoint2D::applySpring() {
    if (!joint_) return;
    // Zeros are written too, so setting the frequency to 0 removes a spring already in place.
    float stiffness = 0, damping = 0;
    if (suspension_.frequency > 0)
        b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio, joint_->GetBodyA(),
                          joint_->GetBodyB());
    wheel(joint_)->SetStiffness(stiffness);
    wheel(joint_)->SetDamping(damping);
}

void WheelJoint2D::setSuspension(JointSuspension2D s) {
    s.frequency = std::max(0.0f, s.frequency);
    s.dampingRatio = std::max(0.0f, s.dampingRatio);
    bool axisChanged = s.angle != suspension_.angle;
    suspension_ = s;
    // Box2D takes the axis only from the joint definition, so a new angle needs a new joint;
    // spring values can change in place.
    if (axisChanged)
        rebuild();
    else
        applySpring();
}

void WheelJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    if (joint_) wheel(joint_)->EnableMotor(use);
}

void WheelJoint2D::setMotor(JointMotor2D motor) {
    motor.maxMotorTorque = std::max(0.0f, motor.maxMotorTorque);
    motor_ = motor;
    if (!joint_) return;
    wheel(joint_)->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    wheel(joint_)->SetMaxMotorTorque(motor.maxMotorTorque);
}

float WheelJoint2D::jointSpeed() const { return joint_ ? wheel(joint_)->GetJointAngularSpeed() * kRad2Deg : 0.0f; }

float WheelJoint2D::jointTranslation() const { return joint_ ? wheel(joint_)->GetJointTranslation() : 0.0f; }

float WheelJoint2D::jointLinearSpeed() const { return joint_ ? wheel(joint_)->GetJointLinearSpeed() : 0.0f; }

} // namespace engine

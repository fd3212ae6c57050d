/*
 * Maps the pin joint onto a Box2D revolute joint, turning degrees into radians on the way in and
 * back on the way out. The setters store their value first and then pass it to a live joint, so
 * create() finds the same settings whenever the base class builds or rebuilds the joint.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>
#include <utility>

#include "engine/physics/B2Convert.h"

namespace engine {
namespace {

b2RevoluteJoint* revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }

} // namespace

b2Joint* HingeJoint2D::create(b2World& world, const Frames& f) {
    b2RevoluteJointDef def;
    // Box2D measures the angle of B relative to A, so the own body must be B for its
    // counter-clockwise turn to read positive. With the own body at 30° and the other at 10° the
    // reference is 20°, and jointAngle() starts at 0.
    def.bodyA = f.other;
    def.bodyB = f.own;
    def.localAnchorA = toB2(f.otherAnchor);
    def.localAnchorB = toB2(f.ownAnchor);
    def.referenceAngle = f.referenceAngle;
    def.enableLimit = useLimits_;
    def.lowerAngle = limits_.min * kDeg2Rad;
    def.upperAngle = limits_.max * kDeg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

void HingeJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
    if (joint_) revolute(joint_)->EnableLimit(use);
}

void HingeJoint2D::setLimits(JointAngleLimits2D limits) {
    // Box2D requires lower <= upper, so (90, -30) is stored as -30..90.
    if (limits.min > limits.max) std::swap(limits.min, limits.max);
    limits_ = limits;
    if (joint_) revolute(joint_)->SetLimits(limits.min * kDeg2Rad, limits.max * kDeg2Rad);
}

void HingeJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    if (joint_) revolute(joint_)->EnableMotor(use);
}

void HingeJoint2D::setMotor(JointMotor2D motor) {
    motor.maxMotorTorque = std::max(0.0f, motor.maxMotorTorque);
    motor_ = motor;
    if (!joint_) return;
    revolute(joint_)->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    revolute(joint_)->SetMaxMotorTorque(motor.maxMotorTorque);
}

float HingeJoint2D::jointAngle() const { return joint_ ? revolute(joint_)->GetJointAngle() * kRad2Deg : 0.0f; }

float HingeJoint2D::jointSpeed() const { return joint_ ? revolute(joint_)->GetJointSpeed() * kRad2Deg : 0.0f; }

} // namespace engine

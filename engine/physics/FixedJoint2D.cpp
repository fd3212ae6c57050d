/*
 * Welds two bodies together with a Box2D weld joint, built by create from the given frames; the
 * setters clamp negative values to 0, store them and pass them on to an existing joint through
 * applySpring.
 */
#include "engine/physics/FixedJoint2D.h"

#include <algorithm>

#include "engine/physics/B2Convert.h"

namespace engine {

b2Joint* FixedJoint2D::create(b2World& world, const Frames& f) {
    b2WeldJointDef def;
    def.bodyA = f.other;
    def.bodyB = f.own;
    def.localAnchorA = toB2(f.otherAnchor);
    def.localAnchorB = toB2(f.ownAnchor);
    def.referenceAngle = f.referenceAngle;
    if (frequency_ > 0) b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, f.other, f.own);
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

void FixedJoint2D::applySpring() {
    // Without a joint the stored values simply wait for create.
    if (!joint_) return;
    // Zero stiffness, kept when the frequency is 0, makes the weld's angle rigid rather than
    // springy.
    float stiffness = 0, damping = 0;
    if (frequency_ > 0)
        b2AngularStiffness(stiffness, damping, frequency_, dampingRatio_, joint_->GetBodyA(), joint_->GetBodyB());
    auto* weld = static_cast<b2WeldJoint*>(joint_);
    weld->SetStiffness(stiffness);
    weld->SetDamping(damping);
}

void FixedJoint2D::setFrequency(float hz) {
    frequency_ = std::max(0.0f, hz);
    applySpring();
}

void FixedJoint2D::setDampingRatio(float ratio) {
    dampingRatio_ = std::max(0.0f, ratio);
    applySpring();
}

} // namespace engine

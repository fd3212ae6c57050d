/*
 * Joins a rider's root and holding bones to the vehicle with breakable joints, and lets them go
 * again.
 */
#include "game/vehicles/RigidbodyContact.h"

#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

engine::FixedJoint2D* weld(engine::GameObject& bone, engine::Rigidbody2D& to, float breakForce) {
    auto* joint = bone.addComponent<engine::FixedJoint2D>();
    joint->setBreakForce(breakForce);
    joint->setConnectedBody(&to);
    return joint;
}

} // namespace

void RigidbodyContact::attach(engine::Rigidbody2D& seat, engine::Rigidbody2D& hands) {
    // The old joints are let go before the list is cleared, because release finds them through
    // that list.
    release();
    fixedJoint2DARM.clear();
    fixedJoint2DARM.emplace_back(weld(gameObject(), seat, breakForceARM));
    for (const char* name : kHoldingBones)
        if (engine::Transform* bone = transform().find(name))
            fixedJoint2DARM.emplace_back(weld(bone->gameObject(), hands, breakForceARM));
}

void RigidbodyContact::release() {
    for (const auto& joint : fixedJoint2DARM) {
        // A joint may already be gone. The list is kept, so a second release just repeats the same
        // settings.
        if (!joint) continue;
        joint->setConnectedBody(nullptr);
        joint->setEnabled(false);
    }
}

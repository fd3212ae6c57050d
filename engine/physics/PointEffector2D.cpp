/*
 * Turns the touching contacts of an object's effector areas into forces and damping on dynamic
 * bodies. For each step, apply takes a fresh stamp from the physics world and hands it to
 * applyThrough for every usable area. The stamp left on a body makes its later contacts, including
 * those with other areas of the same effector, pass it by. Enabling registers the effector with
 * the world; disabling or destroying removes it.
 */
#include "engine/physics/PointEffector2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kMinDistance = 0.01f;

} // namespace

void PointEffector2D::awake() { physics(); }

void PointEffector2D::onEnable() { physics().addEffector(*this); }

void PointEffector2D::onDisable() { physics().removeEffector(*this); }

void PointEffector2D::onDestroyRequested() {
    if (physicsIfCreated()) physics().removeEffector(*this);
}

void PointEffector2D::apply(float dt) {
    std::uint64_t stamp = physics().nextStamp();
    for (const auto& c : gameObject().components()) {
        auto* area = dynamic_cast<Collider2D*>(c.get());
        if (area && area->alive() && area->usedByEffector() && area->body()) applyThrough(*area, dt, stamp);
    }
}

void PointEffector2D::applyThrough(Collider2D& area, float dt, std::uint64_t stamp) {
    const ContactTracker& contacts = physics().contacts();
    Rigidbody2D* ownBody = area.attachedRigidbody();
    Vector2 origin;
    if (forceSource == EffectorSelection2D::Rigidbody && ownBody) {
        origin = ownBody->worldCenterOfMass();
    } else {
        // Also the fallback for a Rigidbody source when the area has no rigidbody attached.
        Vector3 p = area.transform().transformPoint(Vector3(area.offset()));
        origin = {p.x, p.y};
    }
    for (std::uint32_t slot : area.contactSlots()) {
        const ContactTracker::Pair& pair = contacts.pair(slot);
        if (!pair.live || pair.touching == 0) continue;
        Collider2D* other = pair.other(area);
        Rigidbody2D* rb = other->attachedRigidbody();
        if (!rb || rb == ownBody || rb->bodyType() != RigidbodyType2D::Dynamic || rb->effectorStamp == stamp) continue;
        if (useColliderMask && !((colliderMask >> other->gameObject().layer()) & 1u)) continue;
        // Stamped only after the mask test, so a body whose first collider is masked out can still
        // be pushed through another one.
        rb->effectorStamp = stamp;

        Vector2 target = forceTarget == EffectorSelection2D::Rigidbody ? rb->worldCenterOfMass() : other->bounds().center();
        Vector2 d = target - origin;
        float distance = d.magnitude();
        // A target right on the origin has no direction: it gets no force, but the damping below
        // still applies.
        Vector2 dir = distance > 1e-6f ? d / distance : Vector2{};
        float magnitude = forceMagnitude;
        if (forceVariation != 0) magnitude += rng_.range(-forceVariation, forceVariation);
        // Distance 4 with scale 0.5 gives 2, so magnitude 10 becomes 5 (linear) or 2.5 (squared).
        // The floor keeps the division finite near the origin.
        float scaled = std::max(distance * distanceScale, kMinDistance);
        if (forceMode == EffectorForceMode2D::InverseLinear) magnitude /= scaled;
        if (forceMode == EffectorForceMode2D::InverseSquared) magnitude /= scaled * scaled;
        Vector2 force = dir * magnitude;
        if (forceTarget == EffectorSelection2D::Rigidbody)
            rb->addForce(force);
        else
            rb->addForceAtPosition(force, target);
        // Dividing keeps the factor positive however large the drag: dt 0.02 and drag 5 give 1 /
        // 1.1, about 0.91, so damping cannot reverse the motion.
        if (drag > 0) rb->setVelocity(rb->velocity() * (1.0f / (1.0f + dt * drag)));
        if (angularDrag > 0) rb->setAngularVelocity(rb->angularVelocity() * (1.0f / (1.0f + dt * angularDrag)));
    }
}

} // namespace engine

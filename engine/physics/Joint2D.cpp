/*
 * Builds and tears down the Box2D joint behind a component as it is enabled, disabled or
 * destroyed. createJoint() resolves both bodies and anchors, has the subclass make the joint
 * through create(), then registers with the bodies and, if a break limit is finite, with the
 * PhysicsWorld; destroyJoint() undoes this. Changes to anchors, connection or collision go through
 * rebuild(), while break limits only change the registration. Breaking runs in stages:
 * exceedsBreakLimits() tests, breakNow() removes, deliverBreak() notifies.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

Vector2 scaled(Vector2 v, const Transform& t) {
    Vector3 s = t.lossyScale();
    return {v.x * s.x, v.y * s.y};
}

Vector2 unscaled(Vector2 v, const Transform& t) {
    Vector3 s = t.lossyScale();
    // A zero scale axis gives 0, since dividing by it would put infinity or NaN into the connected
    // anchor.
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f};
}

} // namespace

Joint2D::~Joint2D() = default;

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject().getComponent<Rigidbody2D>(); }

void Joint2D::awake() { physics(); }

void Joint2D::onEnable() {
    active_ = true;
    createJoint();
}

void Joint2D::onDisable() {
    // Cleared so that createJoint() refuses to bring the joint back until the next onEnable().
    active_ = false;
    destroyJoint();
}

void Joint2D::onDestroyRequested() {
    active_ = false;
    destroyJoint();
}

void Joint2D::onDestroy() { destroyJoint(); }

void Joint2D::createJoint() {
    if (joint_ || !active_ || !alive()) return;
    Rigidbody2D* own = attachedRigidbody();
    b2Body* ownBody = own ? own->ensureBody() : nullptr;
    if (!ownBody) {
        if (!warned_) Debug::logError("joint on '" + gameObject().name + "' needs a Rigidbody2D on its object");
        warned_ = true;
        return;
    }
    PhysicsWorld& pw = physics();
    Rigidbody2D* other = connected_.get();
    b2Body* otherBody = other ? other->ensureBody() : pw.groundBody();
    if (!otherBody || otherBody == ownBody) {
        if (!warned_) Debug::logError("joint on '" + gameObject().name + "' cannot connect its body to itself");
        warned_ = true;
        return;
    }
    // The body frame is the object's frame without its scale, so local anchors only scale.
    Vector2 ownAnchor = scaled(anchor_, transform());
    Vector2 otherAnchor;
    if (autoConfigure_) {
        // Finds where the own anchor is now, as seen from the other body. Own body at (5, 2),
        // unrotated, with scaled anchor (2, 0) gives world point (7, 2); an unrotated other body
        // at (4, 2) sees it at (3, 0). If that object's scale is 2, connectedAnchor_ becomes (1.5,
        // 0).
        otherAnchor = fromB2(otherBody->GetLocalPoint(ownBody->GetWorldPoint(toB2(ownAnchor))));
        connectedAnchor_ = other ? unscaled(otherAnchor, other->transform()) : otherAnchor;
    } else {
        otherAnchor = other ? scaled(connectedAnchor_, other->transform()) : connectedAnchor_;
    }
    if (!finite(ownAnchor) || !finite(otherAnchor)) {
        if (!warned_) Debug::logError("joint on '" + gameObject().name + "' has a non-finite anchor; not created");
        warned_ = true;
        return;
    }
    // The reference angle comes from the current pose, so a rebuild measures afresh: a hinge
    // turned by 30° reads 0 again after setAnchor().
    Frames f{ownBody, otherBody, ownAnchor, otherAnchor, ownBody->GetAngle() - otherBody->GetAngle()};
    joint_ = create(pw.b2(), f);
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    own_ = own;
    own->jointAttached(*this);
    if (other) {
        registeredConnected_ = other;
        other->jointAttached(*this);
    }
    if (breakable()) pw.addBreakable(*this);
}

void Joint2D::destroyJoint() {
    if (!physicsIfCreated()) return;
    PhysicsWorld& pw = physics();
    // joint_ may already be null after jointGone(), yet the bodies recorded in own_ and
    // registeredConnected_ still have to be told, so the rest runs either way.
    if (joint_) {
        pw.b2().DestroyJoint(joint_);
        joint_ = nullptr;
    }
    pw.removeBreakable(*this);
    if (own_) own_->jointDetached(*this);
    if (registeredConnected_) registeredConnected_->jointDetached(*this);
    own_ = registeredConnected_ = nullptr;
}

void Joint2D::rebuild() {
    // Without a live joint the changed setting simply waits for the next createJoint(). With one,
    // the old joint must go first, because createJoint() returns early while joint_ is set.
    if (!joint_) return;
    destroyJoint();
    createJoint();
}

void Joint2D::jointGone() {
    // The Box2D joint no longer exists here, so the pointer is only dropped; passing it to
    // DestroyJoint would free it twice.
    joint_ = nullptr;
    if (PhysicsWorld* pw = physicsIfCreated()) pw->removeBreakable(*this);
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    if (connected_.get() == body) return;
    connected_ = body;
    rebuild();
}

void Joint2D::setAnchor(Vector2 local) {
    anchor_ = local;
    rebuild();
}

void Joint2D::setConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    autoConfigure_ = false;
    rebuild();
}

void Joint2D::setAutoConfigureConnectedAnchor(bool autoConfigure) {
    autoConfigure_ = autoConfigure;
    rebuild();
}

void Joint2D::setEnableCollision(bool collide) {
    enableCollision_ = collide;
    rebuild();
}

bool Joint2D::breakable() const { return std::isfinite(breakForce_) || std::isfinite(breakTorque_); }

void Joint2D::setBreakForce(float newtons) {
    // A negative value and NaN both fail this test and mean unbreakable. 0 is kept, and then any
    // force above zero breaks the joint.
    breakForce_ = newtons >= 0 ? newtons : std::numeric_limits<float>::infinity();
    if (!joint_) return;
    if (breakable())
        physics().addBreakable(*this);
    else
        physics().removeBreakable(*this);
}

void Joint2D::setBreakTorque(float newtonMetres) {
    breakTorque_ = newtonMetres >= 0 ? newtonMetres : std::numeric_limits<float>::infinity();
    if (!joint_) return;
    if (breakable())
        physics().addBreakable(*this);
    else
        physics().removeBreakable(*this);
}

Vector2 Joint2D::reactionForce() const {
    PhysicsWorld* pw = physicsIfCreated();
    if (!joint_ || !pw) return {};
    // Box2D keeps impulses and needs the inverse step to turn them into a force on body B: 0.5 N·s
    // at 50 steps per second is 25 N.
    Vector2 f = fromB2(joint_->GetReactionForce(pw->lastInverseStep()));
    return ownIsBodyA() ? -f : f;
}

float Joint2D::reactionTorque() const {
    PhysicsWorld* pw = physicsIfCreated();
    if (!joint_ || !pw) return 0;
    float t = joint_->GetReactionTorque(pw->lastInverseStep());
    return ownIsBodyA() ? -t : t;
}

bool Joint2D::exceedsBreakLimits() const {
    if (!joint_) return false;
    return reactionForce().magnitude() > breakForce_ || std::fabs(reactionTorque()) > breakTorque_;
}

void Joint2D::breakNow() {
    // The joint goes at once, before the component is destroyed. joint_ is null from here on, so
    // reactionForce() and reactionTorque() read zero inside onJointBreak.
    destroyJoint();
    gameObject().world().destroy(this);
}

void Joint2D::deliverBreak() {
    if (onJointBreak) onJointBreak(*this);
}

} // namespace engine

/*
 * Ties one Box2D body to a transform. Settings live in fields that ensureBody copies into the new
 * body, so they may be set before it exists; later setters update both. Before a step,
 * syncFromTransform carries moves made by code into Box2D, and afterwards writePose carries the
 * result back. Both directions share the transform's pose-changed flag, so the class clears it
 * after its own writes, or they would come back as teleports. Destruction has two stages: the
 * request detaches joints and colliders and disables the body, and onDestroy frees it.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/LayerBounds.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

b2BodyType b2TypeOf(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}

} // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::awake() {
    ensureBody();
    claimColliders();
}

// Can return null: a destroyed component gets no new body, and of several on one object only the
// one getComponent finds gets any. That is why the other methods check body_ or fall back to the
// fields.
b2Body* Rigidbody2D::ensureBody() {
    if (body_) return body_;
    if (!alive()) return nullptr;
    if (gameObject().getComponent<Rigidbody2D>() != this) {
        if (!duplicateLogged_)
            Debug::logError("Rigidbody2D on '" + gameObject().name + "': the object already has one; this one is ignored");
        duplicateLogged_ = true;
        return nullptr;
    }
    PhysicsWorld& pw = physics();
    b2BodyDef def;
    def.type = b2TypeOf(type_);
    def.position = bodyPosition(transform());
    def.angle = zRadians(transform());
    def.linearVelocity = toB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = bullet_;
    def.allowSleep = allowSleep_;
    // Uses the object's state, not active_, because a collider may ask for the body before
    // onEnable has set active_. applyEnabled settles the difference later.
    def.enabled = simulated_ && gameObject().activeInHierarchy();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = pw.b2().CreateBody(&def);
    pw.addBody(*this);
    listed_ = true;
    poses_.current = fromB2(def.position);
    poses_.currentAngle = def.angle;
    settlePoses();
    transform().setStepPoses(&poses_);
    // The body was just built from this pose; a flag left set would make the next
    // syncFromTransform teleport it for nothing.
    transform().clearPoseChanged();
    refreshMass();
    refreshWritten();
    return body_;
}

void Rigidbody2D::claimColliders() {
    if (!body_) return;
    // A body added at run time takes over the colliders below it that belonged elsewhere.
    for (Collider2D* c : gameObject().getComponentsInChildren<Collider2D>(true))
        if (c->body() && c->attachedRigidbody() != this && c->gameObject().getComponentInParent<Rigidbody2D>() == this)
            c->reattach();
}

void Rigidbody2D::onEnable() {
    active_ = true;
    ensureBody();
    applyEnabled();
}

void Rigidbody2D::onDisable() {
    active_ = false;
    applyEnabled();
}

// The single place that switches the body on or off. It needs simulated_, active_ and a live
// component together, so setSimulated(true) on a disabled component changes nothing until
// onEnable.
void Rigidbody2D::applyEnabled() {
    if (!body_) return;
    bool on = simulated_ && active_ && alive();
    if (body_->IsEnabled() == on) return;
    // Has to come before SetEnabled, which destroys the body's contacts when it switches off.
    if (!on)
        for (Collider2D* c : colliders_) physics().contacts().endGraceFor(*c);
    body_->SetEnabled(on);
    refreshWritten();
    physics().layerBounds().fixturesChanged();
}

// Has to run after any change to body_, listed_, type_ or the body's enabled state, since the flag
// is worked out from all four and not updated by itself.
void Rigidbody2D::refreshWritten() {
    transform().setWrittenEachStep(body_ && listed_ && type_ != RigidbodyType2D::Static && body_->IsEnabled());
}

void Rigidbody2D::onDestroyRequested() {
    active_ = false;
    if (!body_) return;
    PhysicsWorld& pw = physics();
    // Loops over a copy because jointDetached erases from joints_, which would invalidate the
    // iteration. The collider loops copy their list for the same reason.
    for (Joint2D* j : std::vector<Joint2D*>(joints_))
        if (j->alive()) pw.world().destroy(j);
    if (gameObject().alive()) {
        // Only the body goes: its colliders join the next body up, or stand on their own.
        for (Collider2D* c : std::vector<Collider2D*>(colliders_)) c->reattach();
    }
    // active_ is already false, so this disables the body. It still exists until onDestroy, and
    // body_ stays valid in between.
    applyEnabled();
    pw.removeBody(*this);
    listed_ = false;
    refreshWritten();
}

void Rigidbody2D::onDestroy() {
    if (!body_) return;
    // The transform holds a pointer to poses_, a member of this object, so it must let go before
    // the object dies.
    transform().setStepPoses(nullptr);
    PhysicsWorld& pw = physics();
    // Colliders moved out of this subtree since the last step still sit on this body.
    for (Collider2D* c : std::vector<Collider2D*>(colliders_))
        if (c->alive()) c->reattach();
    pw.removeBody(*this);
    listed_ = false;
    // Box2D frees the fixtures still on the body along with it, so the live colliders had to be
    // moved off above.
    pw.b2().DestroyBody(body_);
    pw.layerBounds().fixturesChanged();
    body_ = nullptr;
    refreshWritten();
}

void Rigidbody2D::colliderAttached(Collider2D& c) {
    colliders_.push_back(&c);
    if (&c.gameObject() != &gameObject()) childColliders_.push_back(&c);
}
void Rigidbody2D::colliderDetached(Collider2D& c) {
    std::erase(colliders_, &c);
    std::erase(childColliders_, &c);
}
void Rigidbody2D::jointAttached(Joint2D& j) { joints_.push_back(&j); }
void Rigidbody2D::jointDetached(Joint2D& j) { std::erase(joints_, &j); }

// Call this after anything that makes Box2D recompute mass from the shapes, or an explicit mass or
// inertia is lost. Bodies that are not dynamic are left alone; setBodyType calls it again when
// they become dynamic.
void Rigidbody2D::refreshMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    float shapeMass = body_->GetMass();
    bool fromShapes = shapeMass > 0;
    // Nothing is overridden and the shapes have mass, so what ResetMassData computed stands.
    // Without shape mass the code goes on and uses 1 kg.
    if (autoMass_ && !inertiaSet_ && fromShapes) return;
    b2Vec2 c = body_->GetLocalCenter();
    float cc = b2Dot(c, c);
    // GetInertia is about the body origin, so the offset part is taken off first. Shape mass 2,
    // centre (1, 0) and inertia 5 leave 3 about the centre. With an explicit mass of 4 that scales
    // to 6, and md.I becomes 6 + 4 * 1 = 10.
    float shapeInertia = fromShapes ? std::max(0.0f, body_->GetInertia() - shapeMass * cc) : 0.0f;
    float m = autoMass_ ? (fromShapes ? shapeMass : 1.0f) : mass_;
    float i = inertiaSet_ ? inertia_ : (fromShapes ? shapeInertia * m / shapeMass : 0.0f);
    b2MassData md;
    md.mass = m;
    md.center = c;
    md.I = 0;
    // Box2D takes inertia about the body origin and asserts that the central part stays positive.
    if (i > 0 && !freezeRotation_) md.I = std::max(i, m * cc * 1e-5f) + m * cc;
    body_->SetMassData(&md);
}

float Rigidbody2D::mass() const {
    if (!autoMass_) return mass_;
    if (!body_) return 1;
    if (body_->GetType() == b2_dynamicBody) return body_->GetMass();
    // Box2D reports no mass for static and kinematic bodies, so the shapes are added up here to
    // give the mass the colliders stand for, or 1 when they have none.
    float m = 0;
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetMassData(&md);
        m += md.mass;
    }
    return m > 0 ? m : 1;
}

void Rigidbody2D::setMass(float kg) {
    if (!usable(std::isfinite(kg), "mass")) return;
    // Zero and negative masses become a tiny positive one. The value is remembered if auto mass is
    // switched on later, but not used then.
    mass_ = std::max(kg, 1e-6f);
    autoMass_ = false;
    refreshMass();
}

void Rigidbody2D::setUseAutoMass(bool autoMass) {
    autoMass_ = autoMass;
    refreshMass();
}

float Rigidbody2D::inertia() const {
    if (body_ && body_->GetType() == b2_dynamicBody) {
        b2Vec2 c = body_->GetLocalCenter();
        return std::max(0.0f, body_->GetInertia() - body_->GetMass() * b2Dot(c, c));
    }
    return inertiaSet_ ? inertia_ : 0.0f;
}

void Rigidbody2D::setInertia(float inertia) {
    if (!usable(std::isfinite(inertia), "inertia")) return;
    inertia_ = std::max(0.0f, inertia);
    // Nothing in this class resets this, so an explicit inertia also outlives a return to auto
    // mass.
    inertiaSet_ = true;
    refreshMass();
}

Vector2 Rigidbody2D::centerOfMass() const { return body_ ? fromB2(body_->GetLocalCenter()) : Vector2{}; }

Vector2 Rigidbody2D::worldCenterOfMass() const { return body_ ? fromB2(body_->GetWorldCenter()) : position(); }

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (!body_) return;
    // Box2D rebuilds the body's contacts; pairs that still touch continue without exit/enter.
    ContactTracker::Grace grace(physics().contacts());
    body_->SetType(b2TypeOf(type));
    // SetType recomputes mass data from the shapes, so explicit values have to be applied again.
    refreshMass();
    refreshWritten();
}

void Rigidbody2D::setIsKinematic(bool kinematic) {
    setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    applyEnabled();
}

// Once the body exists it is the source of truth: the solver changes its velocity, while velocity_
// keeps the last value set. The angular velocity works the same way.
Vector2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vector2 v) {
    if (!usable(finite(v), "velocity")) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!usable(std::isfinite(degreesPerSecond), "angular velocity")) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::setGravityScale(float scale) {
    if (!usable(std::isfinite(scale), "gravity scale")) return;
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // SetGravityScale does not wake a body, so a sleeping one would otherwise stay where it is
        // under the new gravity.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setDrag(float drag) {
    // The order of the arguments matters: with 0 first, NaN fails the comparison and gives 0, just
    // as a negative drag does.
    drag_ = std::max(0.0f, drag);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // SetFixedRotation also resets the mass data, so explicit mass and inertia are put back here.
    refreshMass();
}

void Rigidbody2D::setContinuousCollision(bool continuous) {
    bullet_ = continuous;
    if (body_) body_->SetBullet(continuous);
}

void Rigidbody2D::setSleepingAllowed(bool allowed) {
    allowSleep_ = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

Vector2 Rigidbody2D::position() const {
    if (body_) return fromB2(body_->GetPosition());
    Vector3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation().zAngle();
}

void Rigidbody2D::setPosition(Vector2 p) {
    if (!usable(finite(p), "position")) return;
    if (!body_) {
        transform().setPosition({p.x, p.y, transform().position().z});
        return;
    }
    // Body, transform and poses_ must end up equal. Settling the poses stops drawing from sweeping
    // between the old and new place, and clearing the flags stops the next syncFromTransform from
    // teleporting again.
    body_->SetTransform(toB2(p), body_->GetAngle());
    physics().layerBounds().movingChanged();
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    transform().setPositionAndZAngle(p, body_->GetAngle() * kRad2Deg);
    poses_.current = p;
    poses_.currentAngle = body_->GetAngle();
    settlePoses();
    clearPoseFlags();
}

void Rigidbody2D::setRotation(float degrees) {
    if (!usable(std::isfinite(degrees), "rotation")) return;
    if (!body_) {
        Vector3 p = transform().position();
        transform().setPositionAndZAngle({p.x, p.y}, degrees);
        return;
    }
    body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
    physics().layerBounds().movingChanged();
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    transform().setPositionAndZAngle(fromB2(body_->GetPosition()), degrees);
    poses_.current = fromB2(body_->GetPosition());
    poses_.currentAngle = body_->GetAngle();
    settlePoses();
    clearPoseFlags();
}

void Rigidbody2D::addForce(Vector2 force, ForceMode2D mode) {
    // Without a body the force is dropped, not kept for later. Force mode acts over the next step,
    // while an impulse changes the velocity at once; both wake the body.
    if (!body_ || !usable(finite(force), "force")) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(toB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
}

void Rigidbody2D::addForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode) {
    if (!body_ || !usable(finite(force) && finite(point), "force")) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForce(toB2(force), toB2(point), true);
    else
        body_->ApplyLinearImpulse(toB2(force), toB2(point), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_ || !usable(std::isfinite(torque), "torque")) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

Vector2 Rigidbody2D::getPointVelocity(Vector2 p) const {
    return body_ ? fromB2(body_->GetLinearVelocityFromWorldPoint(toB2(p))) : Vector2{};
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::sleep() {
    if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::usable(bool finiteValue, const char* what) {
    if (finiteValue) return true;
    if (!nonFiniteLogged_)
        Debug::logError(std::string("Rigidbody2D on '") + gameObject().name + "': a non-finite " + what +
                        " was ignored (later ones on this body are ignored silently)");
    // One flag serves every quantity, so after a rejected mass a rejected velocity goes unlogged
    // too.
    nonFiniteLogged_ = true;
    return false;
}

void Rigidbody2D::halt() {
    velocity_ = {};
    angularVelocity_ = 0;
    setSimulated(false);
    if (!body_) return;
    // Disabled first: a body out of the broad phase may be moved from a non-finite pose.
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0);
    // poses_.current is set only by creation, teleports and writePose, so it does not yet hold the
    // bad pose as long as writePose has not run for this step.
    body_->SetTransform(toB2(poses_.current), poses_.currentAngle);
    physics().layerBounds().movingChanged();
    settlePoses();
}

int Rigidbody2D::hierarchyDepth() const {
    int d = 0;
    for (const Transform* t = transform().parent(); t; t = t->parent()) ++d;
    return d;
}

void Rigidbody2D::teleportToTransform() {
    const Transform& t = transform();
    b2Vec2 p = bodyPosition(t);
    float a = nearestAngle(body_->GetAngle(), zRadians(t));
    body_->SetTransform(p, a);
    physics().layerBounds().movingChanged();
    if (type_ != RigidbodyType2D::Static) {
        body_->SetAwake(true);
    } else {
        // A static body never wakes itself, so its contacts are woken instead; otherwise a body
        // asleep on a moved platform would stay hanging in the air.
        for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    }
    poses_.current = fromB2(p);
    poses_.currentAngle = a;
    settlePoses();
    for (Collider2D* c : std::vector<Collider2D*>(colliders_)) c->checkScale();
}

void Rigidbody2D::settlePoses() {
    poses_.previous = poses_.current;
    poses_.previousAngle = poses_.currentAngle;
}

// The body is teleported before its child colliders are looked at, so childMoved works against the
// new body pose. Without a body it returns true, the answer that makes no promise about the flags.
bool Rigidbody2D::syncFromTransform() {
    if (!body_) return true;
    const bool moved = transform().poseChangedByCode();
    if (moved) teleportToTransform();
    // The step about to run starts from here.
    settlePoses();
    bool childMoved = false;
    // Looks first without copying, as the list is copied only when some child really moved.
    for (Collider2D* c : childColliders_)
        if (c->transform().poseChangedByCode()) childMoved = true;
    if (!childMoved) return moved;
    for (Collider2D* c : std::vector<Collider2D*>(childColliders_))
        if (c->transform().poseChangedByCode()) c->childMoved();
    return true;
}

void Rigidbody2D::clearPoseFlags() {
    transform().clearPoseChanged();
    for (Collider2D* c : childColliders_) c->transform().clearPoseChanged();
}

// Parents must be written before their children: a parent's write drags the child's transform and
// sets its flag, and the child's own write then restores the pose Box2D gave it, even if that body
// is asleep.
void Rigidbody2D::writePose() {
    if (!body_ || type_ == RigidbodyType2D::Static || !body_->IsEnabled()) return;
    Transform& t = transform();
    // Set here only by a parent's write in this pass: a child body is not dragged by its parent.
    bool dragged = t.poseChangedByCode();
    if (!dragged && !body_->IsAwake()) return;
    const b2Vec2& p = body_->GetPosition();
    float a = body_->GetAngle();
    // An exact comparison is right here: an awake body that did not move at all needs no transform
    // write.
    if (!dragged && p.x == poses_.current.x && p.y == poses_.current.y && a == poses_.currentAngle) return;
    t.setPositionAndZAngle({p.x, p.y}, a * kRad2Deg, true);
    // The previous pose, settled before the step, is left alone, so the pair spans the step's
    // motion for drawing.
    poses_.current = {p.x, p.y};
    poses_.currentAngle = a;
    clearPoseFlags();
}

} // namespace engine

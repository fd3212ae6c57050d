/*
 * Keeps a collider's Box2D fixtures in step with its component settings and its transform.
 * attach() puts them on the body of a Rigidbody2D found on the object or above it, or else on a
 * static body that the collider owns; detach() undoes this. The subclass's buildShapes() lists the
 * shapes, and these are either written into the existing fixtures or made into new ones. The
 * cached relative pose and scale must be current before shapes are built. Material changes go
 * straight to the fixtures and their contacts.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerBounds.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Serves for positions, radians and scale factors alike; childMoved() and checkScale() ignore
// changes up to this size.
constexpr float kPoseTolerance = 1e-5f;

// `rel` places the collider's frame in the body's frame; `relAngle` is its rotation (kept apart
// so that a box on its body's own object gets exactly the angle it was given).
void fillShape(const ShapeSpec& s, const b2Transform& rel, float relAngle, b2CircleShape& circle,
               b2PolygonShape& poly, b2EdgeShape& edge) {
    switch (s.kind) {
    case ShapeSpec::Kind::Circle:
        circle.m_p = b2Mul(rel, toB2(s.center));
        circle.m_radius = s.radius;
        break;
    case ShapeSpec::Kind::Box:
        poly.SetAsBox(s.half.x, s.half.y, b2Mul(rel, toB2(s.center)), relAngle + s.angle);
        if (s.radius > 0) poly.m_radius = s.radius;
        break;
    case ShapeSpec::Kind::Polygon: {
        // The buffer is fixed, so s.count must not exceed b2_maxPolygonVertices.
        b2Vec2 pts[b2_maxPolygonVertices];
        for (int i = 0; i < s.count; ++i) pts[i] = b2Mul(rel, toB2(s.points[static_cast<size_t>(i)]));
        poly.Set(pts, s.count);
        if (s.radius > 0) poly.m_radius = s.radius;
        break;
    }
    case ShapeSpec::Kind::Edge:
        edge.SetTwoSided(b2Mul(rel, toB2(s.points[0])), b2Mul(rel, toB2(s.points[1])));
        if (s.radius > 0) edge.m_radius = s.radius;
        break;
    }
}

// Must pick the shape that fillShape() wrote for the same kind; Box and Polygon share the polygon.
const b2Shape* chosen(const ShapeSpec& s, const b2CircleShape& c, const b2PolygonShape& p, const b2EdgeShape& e) {
    switch (s.kind) {
    case ShapeSpec::Kind::Circle: return &c;
    case ShapeSpec::Kind::Edge: return &e;
    default: return &p;
    }
}

// Box2D does not simulate sleeping bodies, so one resting on a shape that moved away would stay
// hanging until something else woke it.
void wakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
}

} // namespace

Collider2D::~Collider2D() = default;

void Collider2D::awake() { physics(); }

void Collider2D::onEnable() {
    // Set first, since attach() does nothing while active_ is false.
    active_ = true;
    attach();
}

void Collider2D::onDisable() {
    // Cleared even without a body, so that a later attach() is refused.
    active_ = false;
    if (!body_) return;
    physics().contacts().endGraceFor(*this);
    detach();
}

void Collider2D::onDestroyRequested() {
    active_ = false;
    if (!body_) return;
    physics().contacts().endGraceFor(*this);
    detach();
}

void Collider2D::onDestroy() {
    // Does not create a physics world just to clean up. The tracker forgets the collider last,
    // because destroying its fixtures still ends contacts.
    if (PhysicsWorld* pw = physicsIfCreated()) {
        detach();
        pw->contacts().forget(*this);
    }
}

Vector2 Collider2D::worldScale() const {
    Vector3 s = transform().lossyScale();
    return {s.x, s.y};
}

void Collider2D::computeRelativePose() {
    // Exact zeros, free of the rounding that the subtraction and rotation below could bring.
    if (sameObject_) {
        relPosition_ = {};
        relAngle_ = 0;
        return;
    }
    const Transform& bodyT = rigidbody_->transform();
    Vector3 bp = bodyT.position(), cp = transform().position();
    float ba = zRadians(bodyT);
    // The world offset is turned back by the body's angle. With the body at (2, 0) turned 90° and
    // the collider at (2, 1), the offset (0, 1) becomes (1, 0) in the body's frame.
    b2Vec2 local = b2MulT(b2Rot(ba), b2Vec2(cp.x - bp.x, cp.y - bp.y));
    relPosition_ = fromB2(local);
    relAngle_ = zRadians(transform()) - ba;
}

void Collider2D::attach() {
    // Calling it again while attached is harmless: the first test returns.
    if (body_ || !active_ || !alive()) return;
    PhysicsWorld& pw = physics();
    Rigidbody2D* rb = gameObject().getComponentInParent<Rigidbody2D>();
    // When there is no rigid body, or it yields no body, the collider falls back to a static body
    // of its own.
    b2Body* target = rb ? rb->ensureBody() : nullptr;
    if (target) {
        rigidbody_ = rb;
        body_ = target;
        sameObject_ = &rb->gameObject() == &gameObject();
        computeRelativePose();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = bodyPosition(transform());
        def.angle = zRadians(transform());
        ownBody_ = body_ = pw.b2().CreateBody(&def);
        sameObject_ = true;
        relPosition_ = {};
        relAngle_ = 0;
        pw.addStaticCollider(*this);
        // The body was just created at this pose, so there is no change left to sync.
        transform().clearPoseChanged();
    }
    // Stored before the shapes are built; later comparisons measure against this scale.
    scale_ = worldScale();
    ShapeList list;
    buildShapes(list, scale_);
    createFixtures(list);
    if (rigidbody_) {
        rigidbody_->colliderAttached(*this);
        // After the fixtures exist, so that the mass includes them.
        rigidbody_->refreshMass();
    }
    // The receiver list depends on rigidbody_, which may have changed.
    receiversValid_ = false;
    ++attachChanges_;
}

void Collider2D::detach() {
    if (!body_) return;
    // Comes first, since it still needs body_.
    destroyFixtures();
    if (rigidbody_) {
        Rigidbody2D* rb = rigidbody_;
        // Cleared before the calls below, so the collider no longer points at the rigid body while
        // that one lets go of it.
        rigidbody_ = nullptr;
        rb->colliderDetached(*this);
        rb->refreshMass();
    }
    // Only an own static body is destroyed; a rigid body's b2Body stays with its Rigidbody2D.
    if (ownBody_) {
        PhysicsWorld& pw = physics();
        pw.removeStaticCollider(*this);
        pw.b2().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    body_ = nullptr;
    receiversValid_ = false;
    ++attachChanges_;
}

void Collider2D::reattach() {
    // Spans both steps, so that a pair still touching after the move is not taken for an end and a
    // new beginning.
    ContactTracker::Grace grace(physics().contacts());
    detach();
    attach();
}

void Collider2D::createFixtures(const ShapeList& list) {
    b2Transform rel(toB2(relPosition_), b2Rot(relAngle_));
    // Reused for all shapes in the list: CreateFixture() clones the shape it is given.
    b2CircleShape circle;
    b2PolygonShape poly;
    b2EdgeShape edge;
    for (const ShapeSpec& s : list.shapes) {
        fillShape(s, rel, relAngle_, circle, poly, edge);
        b2FixtureDef def;
        def.shape = chosen(s, circle, poly, edge);
        // A trigger adds no mass.
        def.density = isTrigger_ ? 0.0f : density_ * s.densityScale;
        def.friction = friction_;
        def.restitution = bounciness_;
        def.isSensor = isTrigger_;
        // colliderOf() reads this back from a fixture.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures_.push_back(body_->CreateFixture(&def));
    }
    physics().layerBounds().fixturesChanged();
    // Kept index for index with fixtures_; updateInPlace() and applyMaterial() rely on it.
    built_ = list.shapes;
    if (list.rejected > 0 && !loggedRejects_) {
        // Logged once per collider, or a shape changed every frame would flood the log.
        loggedRejects_ = true;
        Debug::logWarning(std::string(typeName()) + " on '" + gameObject().name + "': " +
                          std::to_string(list.rejected) + " degenerate shape(s) left out (too small or flat)");
    }
    if (list.oversized > 0 && !loggedOversized_) {
        loggedOversized_ = true;
        Debug::logError(std::string(typeName()) + " on '" + gameObject().name + "': " +
                        std::to_string(list.oversized) + " shape(s) left out: a size, offset or rounding is not " +
                        "finite or is over " + std::to_string(static_cast<int>(ShapeList::kMaxExtent)) + " units");
    }
}

void Collider2D::destroyFixtures() {
    std::vector<b2Fixture*> all;
    // Emptied before the first fixture goes, so code called by an ending contact finds no dangling
    // pointers here.
    all.swap(fixtures_);
    for (b2Fixture* f : all) body_->DestroyFixture(f);
    if (!all.empty()) physics().layerBounds().fixturesChanged();
    built_.clear();
}

// built_ keeps its length, so the size check in updateInPlace() then fails and the fixtures are
// built anew.
void Collider2D::fixtureGone(b2Fixture* fixture) { std::erase(fixtures_, fixture); }

void Collider2D::shapesChanged() {
    LayerBounds& bounds = physics().layerBounds();
    if (ownBody_) bounds.staticChanged();
    else bounds.fixturesChanged();  // a rigid body's circle around its shapes is measured again
}

// Overwrites the shapes inside the existing fixtures, which keeps their contacts. Returns false,
// with nothing changed, when the number, kinds or point counts differ: a 0.5 by 1 capsule has
// three shapes, but at 1 by 1 it is a single circle, so that change needs new fixtures.
bool Collider2D::updateInPlace(const ShapeList& list) {
    if (list.shapes.size() != built_.size() || fixtures_.size() != built_.size()) return false;
    for (size_t i = 0; i < built_.size(); ++i)
        if (list.shapes[i].kind != built_[i].kind || list.shapes[i].count != built_[i].count) return false;
    b2Transform rel(toB2(relPosition_), b2Rot(relAngle_));
    for (size_t i = 0; i < built_.size(); ++i) {
        b2Shape* shape = fixtures_[i]->GetShape();
        const ShapeSpec& s = list.shapes[i];
        b2CircleShape circle;
        b2PolygonShape poly;
        b2EdgeShape edge;
        fillShape(s, rel, relAngle_, circle, poly, edge);
        // The casts hold because the kinds were compared above and each kind maps to one Box2D
        // class.
        switch (s.kind) {
        case ShapeSpec::Kind::Circle: *static_cast<b2CircleShape*>(shape) = circle; break;
        case ShapeSpec::Kind::Edge: *static_cast<b2EdgeShape*>(shape) = edge; break;
        default: *static_cast<b2PolygonShape*>(shape) = poly; break;
        }
        // SetDensity() does not recompute the body's mass; refreshMass() below does.
        fixtures_[i]->SetDensity(isTrigger_ ? 0.0f : density_ * s.densityScale);
    }
    built_ = list.shapes;
    // Re-synchronise the broad-phase boxes with the new shapes (same pose).
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    shapesChanged();
    // Both the body and its neighbours may have lost or gained support.
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    wakeTouching(body_);
    if (rigidbody_) rigidbody_->refreshMass();
    return true;
}

void Collider2D::updateShapes() {
    // Nothing to do while detached: attach() builds from the current settings.
    if (!body_) return;
    ShapeList list;
    buildShapes(list, scale_);
    if (updateInPlace(list)) return;
    ContactTracker::Grace grace(physics().contacts());
    destroyFixtures();
    createFixtures(list);
    if (rigidbody_) rigidbody_->refreshMass();
}

void Collider2D::shapeChanged() { updateShapes(); }

void Collider2D::syncFromTransform() {
    // Only for colliders with their own static body; childMoved() handles those on a rigid body.
    if (!ownBody_) return;
    // A Rigidbody2D has appeared on the object or above it, so the fixtures must move to its body.
    if (gameObject().getComponentInParent<Rigidbody2D>()) {
        reattach();
        return;
    }
    ownBody_->SetTransform(bodyPosition(transform()), nearestAngle(ownBody_->GetAngle(), zRadians(transform())));
    shapesChanged();
    wakeTouching(ownBody_);
    // SetTransform() carries no scale; a changed one needs new shapes.
    checkScale();
}

void Collider2D::childMoved() {
    if (!rigidbody_ || sameObject_) return;
    // The object was moved under another rigid body, or out of this one.
    if (gameObject().getComponentInParent<Rigidbody2D>() != rigidbody_) {
        reattach();
        return;
    }
    Vector2 oldPos = relPosition_;
    float oldAngle = relAngle_;
    Vector2 oldScale = scale_;
    // Measured relative to the body, so a child carried along by its body shows no change and is
    // not rebuilt.
    computeRelativePose();
    scale_ = worldScale();
    // The remainder ignores whole turns: 3.14 and -3.14 radians count as about 0.003 apart, not
    // 6.28.
    bool moved = Vector2::distance(oldPos, relPosition_) > kPoseTolerance ||
                 std::fabs(std::remainder(oldAngle - relAngle_, 2 * kPi)) > kPoseTolerance ||
                 Vector2::distance(oldScale, scale_) > kPoseTolerance;
    if (moved) {
        updateShapes();
    } else {
        // Restores the pose the shapes were built with, so small steps add up: with steps of
        // 0.000004 the third one passes the tolerance.
        relPosition_ = oldPos;
        relAngle_ = oldAngle;
        scale_ = oldScale;
    }
}

void Collider2D::checkScale() {
    Vector2 s = worldScale();
    if (Vector2::distance(s, scale_) <= kPoseTolerance) return;
    scale_ = s;
    updateShapes();
}

void Collider2D::refilter() {
    for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::applyMaterial() {
    for (size_t i = 0; i < fixtures_.size(); ++i) {
        fixtures_[i]->SetFriction(friction_);
        fixtures_[i]->SetRestitution(bounciness_);
        // Keeps a shape's share: at density 2 a capsule's box gets 2 and its end circles, scaled
        // by 0.5, get 1.
        fixtures_[i]->SetDensity(isTrigger_ ? 0.0f : density_ * (i < built_.size() ? built_[i].densityScale : 1.0f));
    }
    if (!body_) return;
    // A Box2D contact stores its mixed friction and restitution when it is created, so pairs
    // already touching would keep the old values.
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // The list belongs to the body and also holds contacts of its other colliders.
        if (colliderOf(c->GetFixtureA()) == this || colliderOf(c->GetFixtureB()) == this) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
    if (rigidbody_) rigidbody_->refreshMass();
}

void Collider2D::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (!body_) return;
    // Not in grace: the pair really ends as a collision and begins as an overlap (or back).
    ShapeList list;
    buildShapes(list, scale_);
    destroyFixtures();
    createFixtures(list);
    // Becoming a trigger takes the collider's density away, and going back restores it.
    if (rigidbody_) rigidbody_->refreshMass();
}

void Collider2D::setOffset(Vector2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setDensity(float density) {
    // Negative values become 0, and so does NaN, since max() then returns its first argument.
    density_ = std::max(0.0f, density);
    applyMaterial();
}

void Collider2D::setFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    applyMaterial();
}

void Collider2D::setBounciness(float bounciness) {
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
    applyMaterial();
}

Bounds2D Collider2D::bounds() const {
    // Without fixtures the result is a box of no size at the object's position.
    if (!body_ || fixtures_.empty()) {
        Vector3 p = transform().position();
        return {{p.x, p.y}, {p.x, p.y}};
    }
    b2AABB box;
    box.lowerBound.Set(0, 0);
    box.upperBound.Set(0, 0);
    // The first box replaces the start value; combining with it would stretch the bounds to the
    // world origin.
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, body_->GetTransform(), child);
            if (first)
                box = a;
            else
                box.Combine(a);
            first = false;
        }
    }
    return {fromB2(box.lowerBound), fromB2(box.upperBound)};
}

// Box2D's edge shapes contain no points, so a collider made only of edges gives false, as does one
// without fixtures.
bool Collider2D::overlapPoint(Vector2 p) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(toB2(p))) return true;
    return false;
}

bool Collider2D::isTouching(const Collider2D& other) const {
    if (!physicsIfCreated()) return false;
    return physicsIfCreated()->contacts().touching(*this, other);
}

bool Collider2D::isTouchingLayers(std::uint32_t mask) const {
    PhysicsWorld* pw = physicsIfCreated();
    if (!pw) return false;
    for (std::uint32_t slot : contactSlots_) {
        const ContactTracker::Pair& p = pw->contacts().pair(slot);
        // Layer n is bit n of the mask: a mask of 8 matches layer 3.
        if (p.live && p.touching > 0 && (mask >> p.other(*this)->gameObject().layer()) & 1u) return true;
    }
    return false;
}

// Lists the behaviours of the collider's own object, then those of its body's object. The list is
// rebuilt only when a component version or the body's object changes, or after attach() or
// detach().
const std::vector<Behaviour*>& Collider2D::receivers() {
    const GameObject& own = gameObject();
    const GameObject* bodyObject = rigidbody_ ? &rigidbody_->gameObject() : nullptr;
    // Otherwise a collider on the body's own object would list its behaviours twice.
    if (bodyObject == &own) bodyObject = nullptr;
    std::uint32_t ownVersion = own.componentsVersion();
    std::uint32_t bodyVersion = bodyObject ? bodyObject->componentsVersion() : 0;
    if (receiversValid_ && ownVersion == receiversOwnVersion_ && bodyObject == receiversBody_ &&
        bodyVersion == receiversBodyVersion_)
        return receivers_;
    receivers_.clear();
    for (const GameObject* g : {&own, bodyObject}) {
        if (!g) continue;
        for (const auto& c : g->components())
            if (Behaviour* b = c->asBehaviour(); b && b->alive()) receivers_.push_back(b);
    }
    receiversValid_ = true;
    // Tells hearsStays() that its cached answers belong to an older list.
    ++receiversBuilt_;
    receiversOwnVersion_ = ownVersion;
    receiversBody_ = bodyObject;
    receiversBodyVersion_ = bodyVersion;
    return receivers_;
}

bool Collider2D::hearsStays(bool trigger) {
    // Called before the comparison, since it may rebuild the list and raise receiversBuilt_.
    const std::vector<Behaviour*>& r = receivers();
    if (hearingBuilt_ != receiversBuilt_ || hearingChanges_ != Behaviour::hearingChanges()) {
        hearsCollisionStays_ = hearsTriggerStays_ = false;
        for (const Behaviour* b : r) {
            hearsCollisionStays_ = hearsCollisionStays_ || b->hearsCollisionStay();
            hearsTriggerStays_ = hearsTriggerStays_ || b->hearsTriggerStay();
        }
        hearingBuilt_ = receiversBuilt_;
        hearingChanges_ = Behaviour::hearingChanges();
    }
    return trigger ? hearsTriggerStays_ : hearsCollisionStays_;
}

} // namespace engine

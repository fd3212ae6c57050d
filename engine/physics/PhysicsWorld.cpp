/*
 * Runs a Box2D world in step with the game's transforms and answers casts against it. Bodies,
 * static colliders, breakable joints and effectors are held as raw pointers, so each must be
 * removed before it is destroyed. onFixedStep walks these lists in a fixed order: moved transforms
 * and effectors go in, Box2D steps, then joint breaks, poses and callbacks come out. Layers live
 * in a symmetric bit matrix that the contact filter reads when Box2D considers a pair. A linecast
 * tests its start point before it casts, and a raycast is a linecast with a computed end.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/LayerBounds.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/StepClock.h"

namespace engine {

// Box2D's filter and destruction hooks: the 32-layer matrix, and fixtures or joints that Box2D
// destroys along with a body.
class PhysicsWorld::Callbacks final : public b2ContactFilter, public b2DestructionListener {
public:
    explicit Callbacks(PhysicsWorld& w) : world_(w) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Box2D's own category and group rules can refuse a pair first; the layer matrix can only
        // refuse more. Fixtures without a collider have no layer and skip the matrix.
        if (!b2ContactFilter::ShouldCollide(a, b)) return false;
        Collider2D* ca = colliderOf(a);
        Collider2D* cb = colliderOf(b);
        if (!ca || !cb) return true;
        return world_.layersCollide(ca->gameObject().layer(), cb->gameObject().layer());
    }

    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->jointGone();
    }

    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = colliderOf(fixture)) c->fixtureGone(fixture);
    }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), b2World_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      contacts_(std::make_unique<ContactTracker>()), callbacks_(std::make_unique<Callbacks>(*this)),
      layerBounds_(std::make_unique<LayerBounds>(*this)) {
    matrix_.fill(0xffffffffu);
    b2World_->SetContactListener(contacts_.get());
    b2World_->SetContactFilter(callbacks_.get());
    b2World_->SetDestructionListener(callbacks_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Members are destroyed in reverse order of declaration, which would drop callbacks_ and
    // contacts_ before the Box2D world that points at them. Resetting the world here ends it while
    // both still exist.
    b2World_->SetContactListener(nullptr);
    b2World_->SetDestructionListener(nullptr);
    b2World_.reset();
}

Vector2 PhysicsWorld::gravity() const { return fromB2(b2World_->GetGravity()); }

void PhysicsWorld::setGravity(Vector2 g) {
    b2World_->SetGravity(toB2(g));
    // Box2D does not integrate sleeping bodies, so one at rest would ignore the new gravity until
    // something else woke it.
    for (b2Body* b = b2World_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto ua = static_cast<unsigned>(a), ub = static_cast<unsigned>(b);
    if (ignore) {
        // Both rows change so that the answer does not depend on argument order: ignoring layers 3
        // and 5 clears bit 5 in row 3 and bit 3 in row 5.
        matrix_[ua] &= ~(1u << ub);
        matrix_[ub] &= ~(1u << ua);
    } else {
        matrix_[ua] |= 1u << ub;
        matrix_[ub] |= 1u << ua;
    }
    refilterLayers(a, b);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    // layersCollide wraps its arguments to 0..31, so without this check layer 32 would be answered
    // as layer 0.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !layersCollide(a, b);
}

std::uint32_t PhysicsWorld::layerCollisionMask(int layer) const {
    return layer < 0 || layer > 31 ? 0u : matrix_[static_cast<unsigned>(layer)];
}

void PhysicsWorld::refilterLayers(int a, int b) {
    // Box2D filters a pair only when it first appears: flag the affected fixtures' contacts.
    for (b2Body* body = b2World_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = colliderOf(f);
            if (!c) continue;
            int layer = c->gameObject().layer();
            // Refilter also touches the fixture's proxies, so pairs refused earlier are considered
            // again once their layers may collide.
            if (layer == a || layer == b) f->Refilter();
        }
}

b2Body* PhysicsWorld::groundBody() {
    if (!ground_) {
        // A default definition gives a static body at the origin. Box2D creates no bodies during a
        // step, so the first call must come from outside one.
        b2BodyDef def;
        ground_ = b2World_->CreateBody(&def);
    }
    return ground_;
}

void PhysicsWorld::addBody(Rigidbody2D& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
    bodiesChanged_ = true;
    layerBounds_->fixturesChanged();
}
void PhysicsWorld::removeBody(Rigidbody2D& body) {
    std::erase(bodies_, &body);
    bodiesChanged_ = true;
    layerBounds_->fixturesChanged();
}

void PhysicsWorld::addStaticCollider(Collider2D& c) {
    staticColliders_.push_back(&c);
    // Watching makes a move of this transform raise the count by which syncFromTransforms decides
    // whether to look through the static colliders at all.
    c.transform().watchMoves(true);
    layerBounds_->fixturesChanged();
}
void PhysicsWorld::removeStaticCollider(Collider2D& c) {
    std::erase(staticColliders_, &c);
    c.transform().watchMoves(false);
    layerBounds_->fixturesChanged();
}

void PhysicsWorld::addBreakable(Joint2D& j) {
    if (std::find(breakables_.begin(), breakables_.end(), &j) == breakables_.end()) breakables_.push_back(&j);
}
void PhysicsWorld::removeBreakable(Joint2D& j) { std::erase(breakables_, &j); }

void PhysicsWorld::addEffector(PointEffector2D& e) {
    if (std::find(effectors_.begin(), effectors_.end(), &e) == effectors_.end()) effectors_.push_back(&e);
}
void PhysicsWorld::removeEffector(PointEffector2D& e) { std::erase(effectors_, &e); }

void PhysicsWorld::onFixedStep(float dt) {
    // Written this way round, the test also turns away NaN, and it keeps the division by dt below
    // valid.
    if (!(dt > 0)) return;
    syncFromTransforms();
    applyEffectors(dt);

    contacts_->beginStep(stepCount_ + 1);
    if (stepTiming_) {
        const double t0 = stepClockSeconds();
        b2World_->Step(dt, velocityIterations, positionIterations);
        stepSeconds_ += stepClockSeconds() - t0;
    } else {
        b2World_->Step(dt, velocityIterations, positionIterations);
    }
    ++stepCount_;
    // A step of 0.02 s gives 50. It is set before breakJoints so that forces worked out after the
    // step use this step's length.
    lastInverseStep_ = 1.0f / dt;
    contacts_->endStep();
    guard_.check(*b2World_, bodies_);
    layerBounds_->stepped();

    breakJoints();
    writePoses();
    // Callbacks come after writePoses, so behaviours see transforms that already match the step
    // they are told about.
    contacts_->dispatch(true);
    deliverBrokenJoints();
}

void PhysicsWorld::onLateUpdate() { contacts_->dispatch(false); }

void PhysicsWorld::syncFromTransforms() {
    scratchBodies_.clear();
    for (Rigidbody2D* rb : bodies_)
        if (rb->syncFromTransform()) scratchBodies_.push_back(rb);
    // Cleared even when the count has not moved, or the loops below would go over the previous
    // step's colliders again.
    scratchColliders_.clear();
    // A static collider is below no body, so only code raises its pose flag, and a raised flag
    // on a watched transform bumps the count: while it reads the same, none is raised.
    if (const std::uint64_t moves = Transform::watchedMoves(); moves != staticsCheckedAt_) {
        staticsCheckedAt_ = moves;
        for (Collider2D* c : staticColliders_)
            if (c->transform().poseChangedByCode()) scratchColliders_.push_back(c);
    }
    // Several colliders may share a transform: clear the flags only once all have seen them.
    for (Collider2D* c : scratchColliders_) c->syncFromTransform();
    for (Rigidbody2D* rb : scratchBodies_) rb->clearPoseFlags();
    for (Collider2D* c : scratchColliders_) c->transform().clearPoseChanged();
}

void PhysicsWorld::applyEffectors(float dt) {
    for (PointEffector2D* e : effectors_) e->apply(dt);
}

void PhysicsWorld::breakJoints() {
    // Joints are collected first and broken afterwards, so breakables_ may shrink during breakNow
    // without upsetting the loop. broken_ then keeps them for deliverBrokenJoints.
    broken_.clear();
    for (Joint2D* j : breakables_)
        if (j->exceedsBreakLimits()) broken_.push_back(j);
    for (Joint2D* j : broken_) j->breakNow();
}

void PhysicsWorld::deliverBrokenJoints() {
    if (broken_.empty()) return;
    std::vector<Joint2D*> broken;
    // The swap empties broken_ and leaves the loop a list of its own, which callbacks cannot
    // change through broken_.
    broken.swap(broken_);
    for (Joint2D* j : broken) j->deliverBreak();
}

void PhysicsWorld::writePoses() {
    // Parents before children, so that a child body's own pose wins over its parent's drag.
    // Depths change only with the hierarchy, and the list only through addBody and removeBody.
    if (const std::uint64_t stamp = world_.structureStamp(); stamp != depthsSortedAt_ || bodiesChanged_) {
        depthsSortedAt_ = stamp;
        bodiesChanged_ = false;
        bool sorted = true;
        int last = -1;
        for (Rigidbody2D* rb : bodies_) {
            // One pass finds out whether sorting is needed: depths 0, 2, 1 fail at the last body.
            // The sort is stable, so bodies of equal depth keep their order.
            int d = rb->hierarchyDepth();
            if (d < last) sorted = false;
            last = d;
        }
        if (!sorted)
            std::stable_sort(bodies_.begin(), bodies_.end(),
                             [](Rigidbody2D* a, Rigidbody2D* b) { return a->hierarchyDepth() < b->hierarchyDepth(); });
    }
    for (Rigidbody2D* rb : bodies_) rb->writePose();
}

namespace {

struct ClosestHit final : b2RayCastCallback {
    std::uint32_t mask;
    bool triggers;
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;

    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        Collider2D* c = colliderOf(f);
        // Returning -1 makes Box2D carry on as if this fixture were not there.
        if (!c || (!triggers && f->IsSensor()) || !((mask >> c->gameObject().layer()) & 1u)) return -1;
        fixture = f;
        point = p;
        normal = n;
        fraction = frac;
        // Returning the fraction shortens the ray to this hit: after one at 0.6 only nearer ones
        // are reported, so the last one stored is the closest.
        return frac;
    }
};

struct PointInside final : b2QueryCallback {
    b2Vec2 at;
    std::uint32_t mask;
    bool triggers;
    b2Fixture* fixture = nullptr;

    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        if (!c || (!triggers && f->IsSensor()) || !((mask >> c->gameObject().layer()) & 1u)) return true;
        // The tree compares boxes only, so the shape itself must confirm. Box2D's edge and chain
        // shapes contain no point, so a cast never starts inside them.
        if (!f->TestPoint(at)) return true;
        fixture = f;
        return false;
    }
};

} // namespace

RaycastHit2D PhysicsWorld::linecast(Vector2 start, Vector2 end, std::uint32_t layerMask) const {
    RaycastHit2D hit;
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) || !std::isfinite(end.y)) return hit;
    Vector2 d = end - start;
    float length = d.magnitude();
    // A cast that starts inside a collider hits it at once (Box2D's cast would pass through it).
    PointInside inside;
    inside.at = toB2(start);
    inside.mask = layerMask;
    inside.triggers = queriesHitTriggers;
    b2AABB box;
    box.lowerBound = inside.at - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = inside.at + b2Vec2(1e-4f, 1e-4f);
    b2World_->QueryAABB(&inside, box);
    if (inside.fixture) {
        hit.collider = colliderOf(inside.fixture);
        hit.point = start;
        // distance and fraction keep their default of 0. A cast without length has no direction to
        // reverse and gets a zero normal.
        hit.normal = length > 0 ? -(d / length) : Vector2{};
    } else if (length > 1e-6f) {
        // Box2D's ray cast needs a segment with length, so shorter casts end with the point test
        // above.
        ClosestHit closest;
        closest.mask = layerMask;
        closest.triggers = queriesHitTriggers;
        b2World_->RayCast(&closest, toB2(start), toB2(end));
        if (!closest.fixture) return hit;
        hit.collider = colliderOf(closest.fixture);
        hit.point = fromB2(closest.point);
        hit.normal = fromB2(closest.normal);
        hit.fraction = closest.fraction;
        hit.distance = closest.fraction * length;
    }
    if (hit.collider) hit.rigidbody = hit.collider->attachedRigidbody();
    return hit;
}

RaycastHit2D PhysicsWorld::raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask) const {
    constexpr float kFar = 1e5f;
    Vector2 dir = direction.normalized();
    // Without a usable direction the cast becomes a point test at the origin.
    if (!std::isfinite(dir.x) || !std::isfinite(dir.y) || dir == Vector2{}) return linecast(origin, origin, layerMask);
    // Infinite and NaN distances become kFar, and a negative one becomes 0, which again leaves
    // only the point test.
    float length = std::isfinite(distance) ? std::clamp(distance, 0.0f, kFar) : kFar;
    return linecast(origin, origin + dir * length, layerMask);
}

} // namespace engine

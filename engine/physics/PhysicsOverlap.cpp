// Overlap tests of the physics world: a query of the broad phase's tree and an exact shape test,
// without creating a proxy (so the pairs the simulation finds, and their order, stay the same).
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerBounds.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Box2D's tree hands this each fixture whose stored box touches the query's box; returning true
// asks for the next one, false ends the query.
struct Overlapping final : b2QueryCallback {
    const b2Shape* shape = nullptr;
    b2Transform at;
    std::uint32_t mask = 0;
    bool triggers = true;
    // Only whether anything overlaps: the query stops at the first hit and collects nothing.
    bool firstOnly = false;
    bool any = false;
    std::vector<Collider2D*> found;

    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        // Fixtures without a collider, unwanted triggers and other layers are passed over and the
        // query goes on. A collider on layer 3 needs bit 3 of the mask: 8 shifted right by 3 is 1,
        // so it counts.
        if (!c || (!triggers && f->IsSensor()) || !((mask >> c->gameObject().layer()) & 1u)) return true;
        const b2Shape* other = f->GetShape();
        // A chain shape has one child per segment, so each may have to be tested; the query's own
        // shape is a circle or polygon, whose only child is 0.
        for (int32 child = 0; child < other->GetChildCount(); ++child)
            if (b2TestOverlap(shape, 0, other, child, at, f->GetBody()->GetTransform())) {
                any = true;
                if (firstOnly) return false;
                found.push_back(c);
                break;
            }
        return true;
    }
};

void run(Overlapping& q, const PhysicsWorld& physics, const b2Shape& shape, const b2Transform& at, std::uint32_t mask,
         bool triggers) {
    // Only the address is kept, which is enough because the query finishes before run returns and
    // the caller's shape is still there.
    q.shape = &shape;
    q.at = at;
    q.mask = mask;
    q.triggers = triggers;
    b2AABB box;
    shape.ComputeAABB(&box, at, 0);
    // Most areas tested every step (pickups) are far from everything on their layers.
    if (!physics.layerBounds().mayOverlap(box, mask, triggers)) return;
    physics.b2().QueryAABB(&q, box);
}

std::vector<Collider2D*> query(const PhysicsWorld& physics, const b2Shape& shape, const b2Transform& at,
                               std::uint32_t mask, bool triggers) {
    Overlapping q;
    run(q, physics, shape, at, mask, triggers);
    // found is a member of q, so without the move the return would copy the vector.
    return std::move(q.found);
}

bool queryAny(const PhysicsWorld& physics, const b2Shape& shape, const b2Transform& at, std::uint32_t mask,
              bool triggers) {
    Overlapping q;
    q.firstOnly = true;
    run(q, physics, shape, at, mask, triggers);
    return q.any;
}

bool circle(Vector2 center, float radius, b2CircleShape& shape, b2Transform& at) {
    // Zero, negative or non-finite input never reaches Box2D: overlapCircleAll then gives an empty
    // list and overlapCircleAny false.
    if (!finite(center) || !std::isfinite(radius) || radius <= 0) return false;
    shape.m_radius = radius;
    at.Set(toB2(center), 0);
    return true;
}

bool box(Vector2 center, Vector2 size, float angle, b2PolygonShape& shape, b2Transform& at) {
    if (!finite(center) || !finite(size) || !std::isfinite(angle) || size.x <= 0 || size.y <= 0) return false;
    // SetAsBox takes half extents, so a 4 by 2 box passes 2 and 1. The transform takes radians, so
    // 90 degrees becomes about 1.57.
    shape.SetAsBox(size.x / 2, size.y / 2);
    at.Set(toB2(center), angle * kDeg2Rad);
    return true;
}

} // namespace

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask) const {
    b2CircleShape shape;
    b2Transform at;
    if (!circle(center, radius, shape, at)) return {};
    return query(*this, shape, at, layerMask, queriesHitTriggers);
}

bool PhysicsWorld::overlapCircleAny(Vector2 center, float radius, std::uint32_t layerMask) const {
    b2CircleShape shape;
    b2Transform at;
    // circle must run first, since it fills shape and at; the && guarantees that order and skips
    // the query when it fails.
    return circle(center, radius, shape, at) && queryAny(*this, shape, at, layerMask, queriesHitTriggers);
}

std::vector<Collider2D*> PhysicsWorld::overlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                     std::uint32_t layerMask) const {
    b2PolygonShape shape;
    b2Transform at;
    if (!box(center, size, angle, shape, at)) return {};
    return query(*this, shape, at, layerMask, queriesHitTriggers);
}

bool PhysicsWorld::overlapBoxAny(Vector2 center, Vector2 size, float angle, std::uint32_t layerMask) const {
    b2PolygonShape shape;
    b2Transform at;
    return box(center, size, angle, shape, at) && queryAny(*this, shape, at, layerMask, queriesHitTriggers);
}

} // namespace engine

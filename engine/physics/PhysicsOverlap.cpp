// Overlap tests of the physics world: a query of the broad phase's tree and an exact shape test,
// without creating a proxy (so the pairs the simulation finds, and their order, stay the same).
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

struct Overlapping final : b2QueryCallback {
    const b2Shape* shape = nullptr;
    b2Transform at;
    std::uint32_t mask = 0;
    bool triggers = true;
    std::vector<Collider2D*> found;

    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        if (!c || (!triggers && f->IsSensor()) || !((mask >> c->gameObject().layer()) & 1u)) return true;
        const b2Shape* other = f->GetShape();
        for (int32 child = 0; child < other->GetChildCount(); ++child)
            if (b2TestOverlap(shape, 0, other, child, at, f->GetBody()->GetTransform())) {
                found.push_back(c);
                break;
            }
        return true;
    }
};

std::vector<Collider2D*> query(const b2World& world, const b2Shape& shape, const b2Transform& at, std::uint32_t mask,
                               bool triggers) {
    Overlapping q;
    q.shape = &shape;
    q.at = at;
    q.mask = mask;
    q.triggers = triggers;
    b2AABB box;
    shape.ComputeAABB(&box, at, 0);
    world.QueryAABB(&q, box);
    return std::move(q.found);
}

} // namespace

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask) const {
    if (!finite(center) || !std::isfinite(radius) || radius <= 0) return {};
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at;
    at.Set(toB2(center), 0);
    return query(b2(), circle, at, layerMask, queriesHitTriggers);
}

std::vector<Collider2D*> PhysicsWorld::overlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                     std::uint32_t layerMask) const {
    if (!finite(center) || !finite(size) || !std::isfinite(angle) || size.x <= 0 || size.y <= 0) return {};
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2);
    b2Transform at;
    at.Set(toB2(center), angle * kDeg2Rad);
    return query(b2(), box, at, layerMask, queriesHitTriggers);
}

} // namespace engine

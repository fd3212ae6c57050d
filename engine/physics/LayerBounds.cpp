#include "engine/physics/LayerBounds.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

bool onMask(const b2Fixture& f, std::uint32_t mask, bool triggers) {
    const Collider2D* c = colliderOf(const_cast<b2Fixture*>(&f));
    return c && (triggers || !f.IsSensor()) && ((mask >> c->gameObject().layer()) & 1u);
}

float reachFromOrigin(const b2EdgeShape& edge) {
    return std::max(edge.m_vertex1.Length(), edge.m_vertex2.Length()) + edge.m_radius;
}

// How far from the body's origin a child shape reaches, at any angle.
float reachFromOrigin(const b2Shape& shape, int32 child) {
    switch (shape.GetType()) {
    case b2Shape::e_circle: {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        return circle.m_p.Length() + circle.m_radius;
    }
    case b2Shape::e_polygon: {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        float far = 0;
        for (int32 i = 0; i < polygon.m_count; ++i) far = std::max(far, polygon.m_vertices[i].Length());
        return far + polygon.m_radius;
    }
    case b2Shape::e_edge: return reachFromOrigin(static_cast<const b2EdgeShape&>(shape));
    case b2Shape::e_chain: {
        b2EdgeShape edge;
        static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, child);
        return reachFromOrigin(edge);
    }
    default: return std::numeric_limits<float>::infinity();
    }
}

} // namespace

void LayerBounds::Box::add(const b2AABB& b) {
    if (!any) {
        box = b;
        any = true;
    } else {
        box.Combine(b);
    }
}

LayerBounds::Entry& LayerBounds::entryFor(std::uint32_t mask, bool triggers) {
    // The matching entry, else a free one, else the one used least recently.
    Entry* pick = &entries_[0];
    for (Entry& e : entries_) {
        if (e.used && e.mask == mask && e.triggers == triggers) return e;
        if (pick->used && (!e.used || e.lastUse < pick->lastUse)) pick = &e;
    }
    *pick = Entry{};
    pick->used = true;
    pick->mask = mask;
    pick->triggers = triggers;
    return *pick;
}

void LayerBounds::gatherPieces(Entry& e) const {
    e.pieces.clear();
    for (const Rigidbody2D* rb : physics_.bodies()) {
        const b2Body* body = rb->body();
        if (!body) continue;
        float radius = -1;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (onMask(*f, e.mask, e.triggers))
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
                    radius = std::max(radius, reachFromOrigin(*f->GetShape(), child));
        if (radius >= 0) e.pieces.push_back({body, radius});
    }
}

// The exact tests place a body's shapes at its current transform, the one read here.
void LayerBounds::measureMoving(Entry& e) const {
    // Four lanes, one maximum each: x + r, y + r, r - x, r - y. Kept in one vector so that a
    // body costs one add and one max, not four dependent scalar steps.
    using Lanes = float __attribute__((vector_size(16)));
    constexpr float inf = std::numeric_limits<float>::infinity();
    const Lanes sign{1, 1, -1, -1};
    Lanes far{-inf, -inf, -inf, -inf};
    for (const Piece& p : e.pieces) {
        // A disabled body (switched off, or halted in a step) is out of the broad phase, and no
        // query finds it.
        if (!p.body->IsEnabled()) continue;
        const b2Vec2 at = p.body->GetPosition();
        const Lanes reach = Lanes{at.x, at.y, at.x, at.y} * sign + p.radius;
        far = far > reach ? far : reach;
    }
    e.moving.any = far[0] > -inf;
    e.moving.box.lowerBound.Set(-far[2], -far[3]);
    e.moving.box.upperBound.Set(far[0], far[1]);
}

void LayerBounds::measureStatic(Entry& e) const {
    e.statics = {};
    for (const Collider2D* c : physics_.staticColliders()) {
        const b2Body* body = c->body();
        if (!body || !body->IsEnabled()) continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (onMask(*f, e.mask, e.triggers))
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) e.statics.add(f->GetAABB(child));
    }
}

void LayerBounds::stepped() {
    ++moving_;
    const std::uint64_t layers = GameObject::layerChanges();
    for (Entry& e : entries_) {
        if (!e.used || !e.askedSinceStep) continue;
        e.askedSinceStep = false;
        // Bodies gathered before a change may be gone: those wait for the next ask.
        if (e.layersAt != layers || e.fixturesAt != fixtures_) continue;
        measureMoving(e);
        e.movingAt = moving_;
    }
}

LayerBounds::Reach LayerBounds::reach(std::uint32_t mask, bool triggers) {
    // Every body must be one of the lists measured here; anything else (a body on its way out,
    // one made straight through Box2D) and the exact query decides.
    const b2World& world = physics_.b2();
    const std::size_t known = physics_.bodies().size() + physics_.staticColliders().size() + (physics_.hasGroundBody() ? 1 : 0);
    if (static_cast<std::size_t>(world.GetBodyCount()) != known) return {};

    Entry& e = entryFor(mask, triggers);
    e.lastUse = ++uses_;
    e.askedSinceStep = true;
    const std::uint64_t layers = GameObject::layerChanges();
    if (e.layersAt != layers || e.fixturesAt != fixtures_) {
        e.layersAt = layers;
        e.fixturesAt = fixtures_;
        gatherPieces(e);
        e.movingAt = e.staticAt = 0;
    }
    if (e.movingAt != moving_) {
        measureMoving(e);
        e.movingAt = moving_;
    }
    if (e.staticAt != static_) {
        measureStatic(e);
        e.staticAt = static_;
    }
    return {false, e.moving, e.statics};
}

} // namespace engine

#include "engine/physics/LayerBounds.h"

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
    for (const Rigidbody2D* rb : physics_.bodies())
        if (const b2Body* body = rb->body())
            for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                if (onMask(*f, e.mask, e.triggers))
                    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) e.pieces.push_back({body, f, child});
}

// Box2D keeps each fixture's broad-phase box around its shape at the body's current pose (it
// measures them again after every step, teleport and shape change); its own queries rely on it.
void LayerBounds::measureMoving(Entry& e) const {
    e.moving = {};
    for (const Piece& p : e.pieces)
        // A disabled body (switched off, or halted in a step) has no boxes, and no query finds it.
        if (p.body->IsEnabled()) e.moving.add(p.fixture->GetAABB(p.child));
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

LayerBounds::Reach LayerBounds::reach(std::uint32_t mask, bool triggers) {
    // Every body must be one of the lists measured here; anything else (a body on its way out,
    // one made straight through Box2D) and the exact query decides.
    const b2World& world = physics_.b2();
    const std::size_t known = physics_.bodies().size() + physics_.staticColliders().size() + (physics_.hasGroundBody() ? 1 : 0);
    if (static_cast<std::size_t>(world.GetBodyCount()) != known) return {};

    Entry& e = entryFor(mask, triggers);
    e.lastUse = ++uses_;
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

#include "game/economy/PickupField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/LayerReach.h"

PickupField& PickupField::current() { return engine::World::current().system<PickupField>(); }

PickupField::~PickupField() {
    for (Entry& e : entries_) letGo(e);
}

void PickupField::letGo(Entry& e) {
    if (engine::Transform* t = e.transform.get()) t->watchMoves(false);
    e.transform.reset();
}

void PickupField::add(engine::Behaviour& owner, Pickup& pickup) {
    engine::Transform& t = owner.transform();
    t.watchMoves(true);
    // Its switching on and off, its own or inherited, then moves the watched structure stamp.
    owner.gameObject().watchStructure();
    entries_.push_back({&owner, &t, &pickup});
    areas_.push_back({{}, {}, false, false});
    added_ = true;
}

bool PickupField::stale() const {
    return added_ || world_.watchedStructureStamp() != structureSeen_ || engine::Transform::watchedMoves() != movesSeen_;
}

void PickupField::refresh(bool dropGone) {
    added_ = false;
    structureSeen_ = world_.watchedStructureStamp();
    // Most looks follow a change of what is active somewhere in the world, with no pickup moved.
    const bool moved = engine::Transform::watchedMoves() != movesSeen_;
    movesSeen_ = engine::Transform::watchedMoves();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        engine::Behaviour* owner = e.owner.get();
        // The behaviour may go without its object; a paid pickup never waits again.
        if (dropGone && (!owner || !e.pickup->waiting())) {
            letGo(e);
            continue;
        }
        Area& a = areas_[i];
        // As the frame loop decides who runs hooks (alive was checked through the handle).
        a.tested = owner && owner->enabled() && owner->gameObject().activeInHierarchy();
        if (moved) a.placed = false;
        if (a.tested && !a.placed) {
            const engine::Vector3 at = owner->transform().position();
            const float r = e.pickup->reach();
            a.lo = {at.x - r, at.y - r};
            a.hi = {at.x + r, at.y + r};
            a.placed = true;
        }
        if (kept != i) {
            entries_[kept] = std::move(e);
            areas_[kept] = a;
        }
        ++kept;
    }
    entries_.resize(kept);
    areas_.resize(kept);
}

void PickupField::onFixedStep(float) {
    if (stale()) refresh(true);
    // Asked only once a pickup may be near, and again after a collection (paying may change what
    // the physics holds).
    engine::LayerReach reach;
    bool reachKnown = false;
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        if (!areas_[i].tested) continue;
        if (!reachKnown) {
            reach = engine::LayerReach::of(kPlayerMask);
            reachKnown = true;
        }
        if (!reach.touches(areas_[i].lo, areas_[i].hi)) continue;
        Pickup& pickup = *entries_[i].pickup;
        if (!pickup.waiting()) continue;
        pickup.touch();
        if (!pickup.waiting()) {
            reachKnown = false;
            // A paid coin flies to the counter: its moves must not make every step look again.
            letGo(entries_[i]);
        }
        // What a pickup's touch set off (a coin paid, a panel shown) may have switched or moved
        // the pickups after it.
        if (stale()) refresh(false);
    }
}

#include "game/economy/PickupField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/LayerReach.h"

PickupField& PickupField::current() { return engine::World::current().system<PickupField>(); }

void PickupField::add(engine::Behaviour& owner, Pickup& pickup) {
    engine::Transform& t = owner.transform();
    const engine::Vector3 at = t.position();
    entries_.push_back({&owner, &pickup, t.poseVersion(), {at.x, at.y}});
}

void PickupField::onFixedStep(float) {
    // Asked only once a pickup waits, and again after a collection (paying may change what the
    // physics holds).
    engine::LayerReach reach;
    bool reachKnown = false;
    bool gone = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        engine::Behaviour* owner = e.owner.get();
        if (!owner) {
            gone = true;
            continue;
        }
        // As the frame loop decides who runs hooks (alive was checked through the handle).
        if (!owner->enabled() || !owner->gameObject().activeInHierarchy() || !e.pickup->waiting()) continue;
        const engine::Transform& t = owner->transform();
        if (t.poseVersion() != e.poseVersion) {
            const engine::Vector3 at = t.position();
            e.at = {at.x, at.y};
            e.poseVersion = t.poseVersion();
        }
        if (!reachKnown) {
            reach = engine::LayerReach::of(kPlayerMask);
            reachKnown = true;
        }
        // The box of the circle the pickup's first query tests, as that query measures it.
        Pickup& pickup = *e.pickup;
        const float r = pickup.reach();
        if (!reach.touches({e.at.x - r, e.at.y - r}, {e.at.x + r, e.at.y + r})) continue;
        pickup.touch();
        if (!pickup.waiting()) reachKnown = false;
    }
    if (gone) std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
}

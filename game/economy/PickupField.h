#pragma once
// The pickups of a level (coins, gift boxes) waiting for the ragdoll, tested together once per
// physics step, after every fixedUpdate and before the step: one look at where the colliders of
// the "Player" layer may be turns down, with a few comparisons, every pickup they cannot reach;
// the others run their own exact overlap test, so what is collected, and when, is what each
// pickup's own query would decide. A pickup joins when it starts; it is tested while its behaviour
// is active and enabled, and forgotten once destroyed.
//
// Pickups seldom change, so the field keeps each one's area and whether it is tested in a dense
// list, read again only when the world's watched structure stamp (the pickups' objects are
// watched, so their switching on and off moves it) or the count of watched transforms' moves
// changes: a step with nothing new reads no pickup's objects.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {
class Transform;
class World;
}

/// What the field asks of a pickup.
class Pickup {
public:
    /// Not collected yet.
    virtual bool waiting() const = 0;
    /// Radius of a circle around the transform's position that holds the whole area tested; read
    /// again whenever the field reads the pickup's position, so it must not change in between.
    virtual float reach() const = 0;
    /// The exact test, collecting when it meets the body; asked only when the body may be near.
    virtual void touch() = 0;

protected:
    ~Pickup() = default;
};

class PickupField final : public engine::System {
public:
    /// The layer the pickups wait for.
    static constexpr std::uint32_t kPlayerMask = 1u << 8;

    explicit PickupField(engine::World& world) : world_(world) {}
    ~PickupField() override;
    PickupField(const PickupField&) = delete;
    PickupField& operator=(const PickupField&) = delete;
    /// Before the physics step (which runs at -100).
    int order() const override { return -200; }
    void onFixedStep(float) override;

    /// The current world's field.
    static PickupField& current();
    /// `pickup` is `owner` seen as a pickup; tested from the next physics step on, after the
    /// pickups added before it.
    void add(engine::Behaviour& owner, Pickup& pickup);
    /// Pickups known (destroyed and paid ones are let go when the field next reads them again).
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        engine::Ref<engine::Behaviour> owner;
        // Watched while the pickup waits; let go once it is paid or gone.
        engine::Ref<engine::Transform> transform;
        Pickup* pickup;
    };
    /// The box of the circle a pickup's first query tests, as that query measures it, valid while
    /// `placed`; `tested` while its behaviour is alive, active and enabled.
    struct Area {
        engine::Vector2 lo, hi;
        bool tested, placed;
    };

    /// Stops watching the entry's transform (once only).
    static void letGo(Entry& e);
    bool stale() const;
    /// Reads every pickup's state again, and the areas of those tested that may have moved;
    /// `dropGone` also lets the destroyed ones go.
    void refresh(bool dropGone);

    engine::World& world_;
    std::vector<Entry> entries_;
    std::vector<Area> areas_;  // one per entry, in the same order
    std::uint64_t structureSeen_ = 0, movesSeen_ = 0;
    bool added_ = false;
};

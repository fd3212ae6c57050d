#pragma once
// Boxes around every collider on a set of layers, so that overlap tests made every step (pickups
// waiting for the body) can turn down an area that nothing on those layers is near without
// walking the broad phase. Only a refusal is taken from it: an area the box reaches still gets the
// exact query, so answers never change.
//
// A rigid body is boxed by a circle around its origin that holds all its shapes on the mask, so
// each step reads only the body's own pose (one cache line a body) rather than every fixture's
// broad-phase box.
//
// A box stays valid while the physics state it was measured on does. The physics components
// report: fixturesChanged() when fixtures appear, vanish or change shape, or a body is switched on
// or off, added or removed (the bodies on each mask and their circles are gathered again);
// movingChanged() when rigid bodies may have moved (teleports); stepped() after every step;
// staticChanged() for the colliders that stand on their own static body. Layer changes are seen
// through GameObject::layerChanges().
#include <array>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace engine {

class PhysicsWorld;

class LayerBounds {
public:
    explicit LayerBounds(const PhysicsWorld& physics) : physics_(physics) {}

    /// A box around some colliders, with kMargin kept around it when tested.
    struct Box {
        bool any = false;
        b2AABB box{};
        void add(const b2AABB& b);
        bool touches(const b2AABB& area) const {
            return any && area.lowerBound.x <= box.upperBound.x + kMargin &&
                   area.upperBound.x >= box.lowerBound.x - kMargin && area.lowerBound.y <= box.upperBound.y + kMargin &&
                   area.upperBound.y >= box.lowerBound.y - kMargin;
        }
    };
    /// Where the colliders on a mask may be: an area that touches neither box (and the bodies
    /// were all accounted for) overlaps none of them.
    struct Reach {
        bool everywhere = true;
        Box moving, statics;
        bool touches(const b2AABB& area) const { return everywhere || moving.touches(area) || statics.touches(area); }
    };

    /// False only when no collider on a layer in `mask` (triggers included when `triggers`) can
    /// overlap `area`; true when one might, or when the bodies cannot all be accounted for.
    bool mayOverlap(const b2AABB& area, std::uint32_t mask, bool triggers) { return reach(mask, triggers).touches(area); }
    /// What mayOverlap asks, for callers that test many areas in one physics state. It holds
    /// until the state changes (a step, a teleport, fixtures, bodies or layers changing).
    Reach reach(std::uint32_t mask, bool triggers);

    void fixturesChanged() { ++fixtures_; }
    void movingChanged() { ++moving_; }
    /// After a physics step, which moved the bodies. The masks asked since the step before (the
    /// pickups' is asked every step) are measured again at once, while the step has just read
    /// their bodies, rather than at the next ask, after a frame has passed through the cache.
    void stepped();
    void staticChanged() { ++static_; }

    /// Distance kept around every box: far above the overlap test's tolerance and float rounding
    /// at level coordinates, small against the distance between a pickup and the body in flight.
    static constexpr float kMargin = 0.1f;

private:
    /// A rigid body with shapes on the mask: all of them lie within `radius` of its origin.
    struct Piece {
        const b2Body* body;
        float radius;
    };
    struct Entry {
        std::uint32_t mask = 0;
        bool triggers = false;
        bool used = false;
        bool askedSinceStep = false;
        std::uint64_t fixturesAt = 0, movingAt = 0, staticAt = 0, layersAt = 0;
        std::uint64_t lastUse = 0;
        std::vector<Piece> pieces;
        Box moving, statics;
    };

    Entry& entryFor(std::uint32_t mask, bool triggers);
    void gatherPieces(Entry& e) const;
    void measureMoving(Entry& e) const;
    void measureStatic(Entry& e) const;

    const PhysicsWorld& physics_;
    // A handful of masks are in use at once (the pickups share one).
    std::array<Entry, 4> entries_{};
    std::uint64_t fixtures_ = 1, moving_ = 1, static_ = 1, uses_ = 0;
};

} // namespace engine

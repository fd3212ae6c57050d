#pragma once
// Where the colliders on a set of layers may be in the current physics state, for game code that
// tests many small areas against the same layers every step (pickups waiting for the body). An
// area the reach does not touch is one that overlapCircleAny / overlapBoxAny turn down before
// looking at the broad phase, so a caller may skip their queries for it and ask them for the rest.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/LayerBounds.h"

namespace engine {

class LayerReach {
public:
    /// Reaches everywhere: every area is left to the exact query.
    LayerReach() = default;
    /// The current world's reach for `layerMask`, triggers seen as its overlap tests see them.
    /// It holds until the physics state changes: the next step, a teleport, a collider, body or
    /// layer change.
    static LayerReach of(std::uint32_t layerMask);

    /// False only when nothing on the layers can overlap the box from `lo` to `hi` (a circle's:
    /// its centre minus and plus its radius).
    bool touches(Vector2 lo, Vector2 hi) const {
        b2AABB area;
        area.lowerBound.Set(lo.x, lo.y);
        area.upperBound.Set(hi.x, hi.y);
        return reach_.touches(area);
    }

private:
    explicit LayerReach(const LayerBounds::Reach& reach) : reach_(reach) {}
    LayerBounds::Reach reach_;
};

} // namespace engine

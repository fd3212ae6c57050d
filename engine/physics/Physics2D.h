#pragma once
// Game-code access to the current world's 2D physics: gravity, the layer collision matrix and
// casts. Each call goes to World::current()'s PhysicsWorld.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    /// Every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    static Vector2 gravity();
    static void setGravity(Vector2 g);

    /// Stops (or restores) collisions between two layers; takes effect at the next step, also for
    /// objects that touch already.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
    static std::uint32_t getLayerCollisionMask(int layer);

    /// The closest collider on the segment from `start` to `end` whose layer is in the mask.
    static RaycastHit2D linecast(Vector2 start, Vector2 end, std::uint32_t layerMask = kDefaultRaycastLayers);
    static RaycastHit2D raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                std::uint32_t layerMask = kDefaultRaycastLayers);
    /// Colliders on layers in the mask that overlap the circle, or the box (centre, full size,
    /// angle in degrees). They add nothing to the simulation, so the area tested this way has no
    /// effect on it.
    static std::vector<Collider2D*> overlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> overlapBoxAll(Vector2 center, Vector2 size, float angle = 0,
                                                  std::uint32_t layerMask = kAllLayers);
    /// Whether casts and overlap tests see trigger colliders (true by default).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
};

} // namespace engine

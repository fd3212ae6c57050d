/*
 * Takes a copy of the current world's bounds for a mask, counting triggers as queriesHitTriggers
 * stands at that moment.
 */
#include "engine/physics/LayerReach.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

LayerReach LayerReach::of(std::uint32_t layerMask) {
    PhysicsWorld& physics = World::current().system<PhysicsWorld>();
    return LayerReach(physics.layerBounds().reach(layerMask, physics.queriesHitTriggers));
}

} // namespace engine

/*
 * Forwards static calls to the PhysicsWorld of the current world. No state is kept here: gravity,
 * the layer matrix and the trigger setting all belong to that world, so a value set while one
 * world is current is not carried over to another.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

PhysicsWorld& physics() { return World::current().system<PhysicsWorld>(); }

} // namespace

Vector2 Physics2D::gravity() { return physics().gravity(); }
void Physics2D::setGravity(Vector2 g) { physics().setGravity(g); }

void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) { physics().ignoreLayerCollision(a, b, ignore); }
bool Physics2D::getIgnoreLayerCollision(int a, int b) { return physics().getIgnoreLayerCollision(a, b); }
std::uint32_t Physics2D::getLayerCollisionMask(int layer) { return physics().layerCollisionMask(layer); }

RaycastHit2D Physics2D::linecast(Vector2 start, Vector2 end, std::uint32_t mask) {
    return physics().linecast(start, end, mask);
}

RaycastHit2D Physics2D::raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t mask) {
    return physics().raycast(origin, direction, distance, mask);
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vector2 center, float radius, std::uint32_t mask) {
    return physics().overlapCircleAll(center, radius, mask);
}

std::vector<Collider2D*> Physics2D::overlapBoxAll(Vector2 center, Vector2 size, float angle, std::uint32_t mask) {
    return physics().overlapBoxAll(center, size, angle, mask);
}

bool Physics2D::queriesHitTriggers() { return physics().queriesHitTriggers; }
// LayerReach::of() reads the same flag when it takes a reach, so one taken earlier still reflects
// the old setting and should be taken again after a change.
void Physics2D::setQueriesHitTriggers(bool hit) { physics().queriesHitTriggers = hit; }

} // namespace engine

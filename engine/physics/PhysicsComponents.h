#pragma once
// Template readers of the physics components ("Rigidbody2D", "BoxCollider2D", "HingeJoint2D",
// ...). Field names follow the components' properties; angles in degrees.
namespace engine {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

} // namespace engine

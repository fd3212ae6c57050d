#pragma once
// Template readers for "SpriteRenderer", "Camera" and "ParticleSystem".
namespace engine {

class ComponentRegistry;

void registerRenderComponents(ComponentRegistry& registry);

} // namespace engine

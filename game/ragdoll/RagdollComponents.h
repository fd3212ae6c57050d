#pragma once
// Template readers of the attempt's components: the ragdoll root and bones, launch markers,
// effect pools and pooled effects, body colours, the blood switch and slow motion.
namespace engine {
class ComponentRegistry;
}

void registerRagdollComponents(engine::ComponentRegistry& registry);

#pragma once
// Registers the hazards' template readers (guns, rockets, explosives).
namespace engine {
class ComponentRegistry;
}

void registerHazardComponents(engine::ComponentRegistry& registry);

#pragma once
// Registers the hazards' template readers (guns, rockets, explosives, traps, moving props and their effects).
namespace engine {
class ComponentRegistry;
}

void registerHazardComponents(engine::ComponentRegistry& registry);

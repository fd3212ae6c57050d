#pragma once
// Template readers of the levels subsystem: "MapManager", "MapConfigScript", "LevelBounds".
namespace engine {
class ComponentRegistry;
}

void registerLevelComponents(engine::ComponentRegistry& registry);

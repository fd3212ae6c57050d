#pragma once
// Template readers of the vehicle components: the vehicle root, its breakable parts and the rider spawner.
namespace engine {
class ComponentRegistry;
}

void registerVehicleComponents(engine::ComponentRegistry& registry);

#pragma once
// Template readers and bindable methods of the economy: the booster panel, the reward popup, the
// gift panel and the coin and gift pickups of levels.
namespace engine {
class ComponentRegistry;
class MethodRegistry;
}

void registerEconomyComponents(engine::ComponentRegistry& registry);
void registerEconomyMethods(engine::MethodRegistry& registry);

#pragma once
// Template readers of the game's screens: "GUIManager"; see ScreenComponents.cpp for its fields.

namespace engine {
class ComponentRegistry;
}

void registerScreenComponents(engine::ComponentRegistry& registry);

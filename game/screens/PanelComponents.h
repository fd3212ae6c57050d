#pragma once
// Template readers and data-callable methods of the screens' panels: "PauseManager",
// "ButtonTwoSprite", "PanelRate", "SoundMusicManager", "TryMapOffer" and the view helpers; see
// PanelComponents.cpp for their fields and methods.

namespace engine {
class ComponentRegistry;
class MethodRegistry;
}

void registerPanelComponents(engine::ComponentRegistry& registry);
void registerPanelMethods(engine::MethodRegistry& methods);

#pragma once
// Template readers and data-callable methods of the screens' panels: "PauseManager",
// "ButtonTwoSprite", "PanelRate", "SoundMusicManager", "TryMapOffer"; see
// ScreenComponents.cpp for their fields and methods.

namespace engine {
class ComponentRegistry;
class MethodRegistry;
}

void registerScreenComponents(engine::ComponentRegistry& registry);
void registerScreenMethods(engine::MethodRegistry& methods);

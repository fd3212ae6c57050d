#pragma once
// Template readers of the game's widget kit: "CoinPill", "RewardRow", "PriceButton",
// "PanelAnimator"; see WidgetComponents.cpp for their fields.

namespace engine {
class ComponentRegistry;
}

void registerWidgetComponents(engine::ComponentRegistry& registry);

#pragma once
// Template readers of the attempt's score keepers: "ScoreManager", "ScoreEndGame",
// "MissionManager", "MissionControl"; see ScoringComponents.cpp for their fields.

namespace engine {
class ComponentRegistry;
}

void registerScoringComponents(engine::ComponentRegistry& registry);

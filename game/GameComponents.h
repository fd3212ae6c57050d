#pragma once
// Registers the template readers of every game component type (and the game's static-state
// resets). Call once before loading templates: the app at start, tests in their set-up.
namespace engine {
class ComponentRegistry;
}

void registerGameComponents(engine::ComponentRegistry& registry);

#pragma once
// Registers the template readers of every game subsystem (call once at start-up, before any
// game template is loaded).
namespace engine {
class ComponentRegistry;
}

void registerGameComponents(engine::ComponentRegistry& registry);

#pragma once
// Template readers of the scene helpers: "AttemptReadouts"; see SceneComponents.cpp for its fields.

namespace engine {
class ComponentRegistry;
}

void registerSceneComponents(engine::ComponentRegistry& registry);

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"

namespace engine {

// Each engine module that offers template components adds its registration call here.
void registerEngineComponents(ComponentRegistry& registry) {
    registerPhysicsComponents(registry);
}

} // namespace engine

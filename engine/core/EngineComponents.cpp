#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderComponents.h"

namespace engine {

// Each engine module that offers template components adds its registration call here.
void registerEngineComponents(ComponentRegistry& registry) {
    registerRenderComponents(registry);
}

} // namespace engine

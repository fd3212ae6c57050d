#include "engine/core/ComponentRegistry.h"

#include "engine/ui/UiComponents.h"

namespace engine {

// Each engine module that offers template components adds its registration call here.
void registerEngineComponents(ComponentRegistry& registry) {
    registerUiComponents(registry);
}

} // namespace engine

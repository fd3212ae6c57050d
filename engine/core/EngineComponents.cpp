#include "engine/core/ComponentRegistry.h"

namespace engine {

// Each engine module that offers template components adds its registration call here.
void registerEngineComponents(ComponentRegistry& registry) { (void)registry; }

} // namespace engine

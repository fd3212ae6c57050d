#include "engine/core/ComponentRegistry.h"

#include "engine/audio/AudioSource.h"

namespace engine {

// Each engine module that offers template components adds its registration call here.
void registerEngineComponents(ComponentRegistry& registry) { AudioSource::registerTemplateReader(registry); }

} // namespace engine

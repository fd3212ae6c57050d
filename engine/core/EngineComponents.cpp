#include "engine/core/ComponentRegistry.h"

#include "engine/audio/AudioSourceReader.h"

namespace engine {

// Each engine module that offers template components adds its registration call here.
void registerEngineComponents(ComponentRegistry& registry) { registerAudioComponents(registry); }

} // namespace engine

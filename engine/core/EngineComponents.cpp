#include "engine/core/ComponentRegistry.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraFollow.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// Each engine module that offers template components adds its registration call here.
void registerEngineComponents(ComponentRegistry& registry) {
    CameraFollow::registerTemplateReader(registry);
    Animator::registerTemplateReader(registry);
    registerUiComponents(registry);
    registerLayoutComponents(registry);
    registerPhysicsComponents(registry);
    AudioSource::registerTemplateReader(registry);
    registerRenderComponents(registry);
}

} // namespace engine

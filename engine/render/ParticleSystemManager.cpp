#include "engine/render/ParticleSystemManager.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystemManager::onLateUpdate() {
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // A copy (kept between frames): a system's owner may be destroyed or created while this runs.
    due_ = systems_;
    for (ParticleSystem* s : due_)
        if (s->alive() && s->isActiveAndEnabled()) s->simulate(s->useUnscaledTime ? unscaled : scaled);
}

std::uint64_t ParticleSystemManager::add(ParticleSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
    return added_++;
}

void ParticleSystemManager::remove(ParticleSystem* system) { std::erase(systems_, system); }

} // namespace engine

#include "engine/render/ParticleSystemManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystemManager::onLateUpdate() {
    if (listed_.empty()) return;
    // Every listed system is active and enabled (disabling, deactivating or destroying one takes
    // it off the list at once), and advancing one runs no game code: the list cannot change
    // under this loop. The frame's time is cut into steps once for all of them.
    using Steps = ParticleSystem::Steps;
    const float scaledDt = Time::deltaTime(), unscaledDt = Time::unscaledDeltaTime();
    const Steps scaled = Steps::of(scaledDt), unscaled = unscaledDt == scaledDt ? scaled : Steps::of(unscaledDt);
    const bool moving = !world_.neverDrawn();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        ParticleSystem* s = listed_[i];
        s->advance(s->useUnscaledTime ? unscaled : scaled, moving);
        // An idle system's simulation changes nothing until it plays or emits: either lists it again.
        if (s->idle())
            s->listed_ = false;
        else
            listed_[kept++] = s;
    }
    listed_.resize(kept);
}

std::uint64_t ParticleSystemManager::add(ParticleSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
    return added_++;
}

void ParticleSystemManager::remove(ParticleSystem* system) {
    std::erase(systems_, system);
    unlist(system);
}

void ParticleSystemManager::unlist(ParticleSystem* system) {
    if (!system->listed_) return;
    std::erase(listed_, system);
    system->listed_ = false;
}

void ParticleSystemManager::wake(ParticleSystem* system) {
    if (system->listed_) return;
    system->listed_ = true;
    listed_.push_back(system);
}

} // namespace engine

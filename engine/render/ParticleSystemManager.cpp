#include "engine/render/ParticleSystemManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystemManager::onLateUpdate() {
    if (listed_.empty()) return;
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    const bool moving = !world_.neverDrawn();
    // A copy (kept between frames): a system's owner may be destroyed or created while this runs.
    due_ = listed_;
    for (ParticleSystem* s : due_)
        if (s->alive() && s->isActiveAndEnabled()) s->advance(s->useUnscaledTime ? unscaled : scaled, moving);
    // An idle system's simulation changes nothing until it plays or emits, and an inactive one
    // is not simulated until it is enabled again: either lists it again.
    std::erase_if(listed_, [](ParticleSystem* s) {
        if (!s->idle() && s->alive() && s->isActiveAndEnabled()) return false;
        s->listed_ = false;
        return true;
    });
}

std::uint64_t ParticleSystemManager::add(ParticleSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
    wake(system);
    return added_++;
}

void ParticleSystemManager::remove(ParticleSystem* system) {
    std::erase(systems_, system);
    std::erase(listed_, system);
    system->listed_ = false;
}

void ParticleSystemManager::wake(ParticleSystem* system) {
    if (system->listed_) return;
    system->listed_ = true;
    listed_.push_back(system);
}

} // namespace engine

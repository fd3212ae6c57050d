/*
 * Steps the cameras on active objects during late update, following on scaled or real time as each
 * one asks and shaking on real time.
 */
#include "engine/camera/CameraFollowSystem.h"

#include "engine/camera/CameraFollow.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void CameraFollowSystem::add(CameraFollow& follow) { follows_.emplace_back(&follow); }

void CameraFollowSystem::onLateUpdate() {
    std::erase_if(follows_, [](const Ref<CameraFollow>& f) { return !f; });
    // Goes by index, so a camera added during a step doesn't break the loop.
    for (size_t i = 0; i < follows_.size(); ++i) {
        CameraFollow* f = follows_[i].get();
        if (!f || !f->gameObject().activeInHierarchy()) continue;
        f->advance(f->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime(), Time::unscaledDeltaTime());
    }
}

} // namespace engine

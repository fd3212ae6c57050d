#include "game/ragdoll/CreateObjectPooling.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

void CreateObjectPooling::awake() {
    objectsPool.clear();
    if (!pref) {
        engine::Debug::logWarning(gameObject().name + ": the pool has no effect template");
        return;
    }
    objectsPool.reserve(static_cast<size_t>(std::max(0, maxnumOb)));
    for (int i = 0; i < maxnumOb; ++i) {
        engine::GameObject* go = gameObject().world().instantiate(*pref, &transform());
        go->name = pref->name() + std::to_string(i);
        go->setActive(false);
        objectsPool.emplace_back(go);
    }
}

void CreateObjectPooling::_ChooseEffect(engine::Vector3 pos) {
    // The pooled effects are particles and nothing else: in a world that is never drawn no one
    // would see them, so none is played.
    if (gameObject().world().neverDrawn()) return;
    for (const auto& entry : objectsPool) {
        engine::GameObject* go = entry.get();
        if (!go || go->activeSelf()) continue;
        go->transform().setPosition(pos);
        go->transform().setParent(nullptr);
        go->setActive(true);
        return;
    }
}

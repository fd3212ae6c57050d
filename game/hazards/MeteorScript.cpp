/*
 * Keeps a pool of meteors and releases them one by one on a timer. _Start fills the pool, update
 * counts game time during an attempt, and _DropMeteo places and activates the next unused entry.
 * To refill it, call RemoveMetes before _Start, which only forgets the old entries without
 * destroying them.
 */
#include "game/hazards/MeteorScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/ragdoll/BadLogic.h"

void MeteorScript::awake() { Instance.claim(*this); }

void MeteorScript::onDestroy() { Instance.release(*this); }

void MeteorScript::start() { _Start(); }

void MeteorScript::_Start() {
    metes.clear();
    if (!meteo) return;
    for (int i = 0; i < number; ++i) {
        engine::GameObject* m = gameObject().world().instantiate(*meteo, transform().position(), {}, &transform());
        // Being inactive is what marks an entry as unused for _DropMeteo.
        m->setActive(false);
        metes.emplace_back(m);
    }
}

void MeteorScript::RemoveMetes() {
    for (auto& m : metes)
        if (m) engine::destroy(m.get());
    metes.clear();
}

void MeteorScript::update() {
    if (!BadLogic::playing) return;
    timer += engine::Time::deltaTime();
    if (timer >= secondsDrop) {
        // The excess is dropped: with 0.4 s updates and a 1 s interval, meteors fall every 1.2 s.
        timer = 0;
        _DropMeteo();
    }
}

void MeteorScript::_DropMeteo() {
    const int k = engine::Random::range(0, static_cast<int>(pointSpawn.size()));
    // Also covers an empty list, where no index is valid.
    if (k >= static_cast<int>(pointSpawn.size()) || !pointSpawn[static_cast<std::size_t>(k)]) return;
    for (auto& m : metes) {
        // Skips meteors already destroyed by their impact and those still falling.
        if (!m || m->activeSelf()) continue;
        m->transform().setPosition(pointSpawn[static_cast<std::size_t>(k)]->position());
        m->setActive(true);
        return;
    }
}

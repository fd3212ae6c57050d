/*
 * Collects the level's hazards once at start and puts them back when an attempt ends. Guns are
 * reset by a coroutine each, while crates and props are restored directly. Hazards created after
 * start are not in the lists, and entries destroyed since then are skipped.
 */
#include "game/hazards/GunManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Waits.h"
#include "game/hazards/BomGun.h"
#include "game/hazards/MoveTween.h"
#include "game/hazards/RocketGun.h"
#include "game/hazards/TNTScript.h"

void GunManager::awake() { instance.claim(*this); }

void GunManager::onDestroy() { instance.release(*this); }

void GunManager::start() {
    engine::World& world = gameObject().world();
    for (BomGun* g : world.findObjectsOfType<BomGun>()) bomGuns.emplace_back(g);
    for (RocketGun* g : world.findObjectsOfType<RocketGun>()) rocketGuns.emplace_back(g);
    // Crates with the one-shot tag are left out, so they are not rebuilt.
    for (TNTScript* c : world.findObjectsOfType<TNTScript>())
        if (!c->gameObject().compareTag(TNTScript::kOneShotTag)) crates.emplace_back(c);
    for (MoveTween* p : world.findObjectsOfType<MoveTween>()) props.emplace_back(p);
}

void GunManager::OnEndGame() {
    for (auto& g : bomGuns)
        if (g) startCoroutine(_reset(&g->gameObject()));
    for (auto& g : rocketGuns)
        if (g) startCoroutine(_reset(&g->gameObject()));
    for (auto& c : crates)
        if (c) c->rebuild();
    for (auto& p : props)
        if (p) p->replay();
}

// Runs on the manager, because a coroutine of the gun itself would stop when the gun is switched
// off.
engine::Routine GunManager::_reset(engine::Ref<engine::GameObject> g) {
    g->setActive(false);
    engine::Transform& t = g->transform();
    int count = t.childCount();
    // Children 0 and 1 belong to the gun; fired projectiles start at index 2.
    for (int i = 2; i < count; ++i)
        if (engine::Transform* child = t.getChild(i)) engine::destroy(&child->gameObject());
    co_await engine::WaitForSecondsRealtime(kResetPause);
    // The gun may have been destroyed during the pause, so the reference is tested again.
    if (g) g->setActive(true);
}

/*
 * Builds one level into the scene and passes its framing to the intro camera. createInScene
 * prepares an inactive manager object, sets cameraEffect and the template list, then activates it;
 * awake claims the singleton and runs buildLevel. That turns the current map number into a
 * template slot through the level table, with slot 0 as the fallback. Templates named in mapNames
 * are loaded into Maps when level is asked for them.
 */
#include "game/levels/MapManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/levels/LevelSprites.h"
#include "game/levels/LevelTable.h"
#include "game/levels/MapConfigScript.h"
#include "game/persistence/EventController.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/CameraEffectBeforeGame.h"

using engine::Debug;

void MapManager::awake() {
    Instance.claim(*this);
    buildLevel();
}

void MapManager::onDestroy() {
    Instance.release(*this);
}

std::shared_ptr<engine::Template> MapManager::level(std::size_t slot) {
    if (slot >= Maps.size()) return nullptr;
    if (!Maps[slot] && slot < mapNames.size() && !mapNames[slot].empty()) {
        Maps[slot] = engine::TemplateLibrary::get(mapNames[slot]);
        if (!Maps[slot]) mapNames[slot].clear();  // logged once; the slot stays unusable
    }
    return Maps[slot];
}

bool MapManager::usable(std::size_t slot) const {
    if (slot >= Maps.size()) return false;
    if (Maps[slot]) return true;
    return slot < mapNames.size() && !mapNames[slot].empty() && engine::TemplateLibrary::has(mapNames[slot]);
}

// Goes from map index to table entry to slot: an entry with prefab 3 gives 2, provided that
// template loads. The call to level loads it as a side effect, so buildLevel's later call finds it
// in Maps.
int MapManager::templateIndexFor(int index) {
    const auto& info = LevelTable::createLevel.info;
    if (index < 0 || static_cast<std::size_t>(index) >= info.size()) return -1;
    const int prefab = info[static_cast<std::size_t>(index)].prefab;
    if (prefab < 1 || !level(static_cast<std::size_t>(prefab - 1))) return -1;
    return prefab - 1;
}

void MapManager::buildLevel() {
    indexMap = BadLogic::nameMap;
    Debug::logError("===== index:" + std::to_string(indexMap));
    // Opened without the loading screen (straight into the attempt, tools): use the built-in table.
    if (!LevelTable::loadDoneLevel) LevelTable::ReadFromLocal();
    // Slot 0 must be usable even when another level is wanted, as it is the fallback; this test
    // does not load it.
    if (!usable(0)) {
        Debug::logError("MapManager: no level templates; the scene has no level");
        return;
    }
    int chosen = templateIndexFor(indexMap);
    if (chosen < 0) {
        Debug::log("MapManager: map " + std::to_string(indexMap) + " has no usable table entry; using the first level");
        chosen = 0;
    }
    // Can still be null for slot 0, which so far was only checked to exist.
    std::shared_ptr<engine::Template> chosenLevel = this->level(static_cast<std::size_t>(chosen));
    if (!chosenLevel) {
        Debug::logError("MapManager: no level templates; the scene has no level");
        return;
    }
    LevelSprites::ensureLoaded();
    engine::GameObject* level = gameObject().world().instantiate(*chosenLevel, engine::Vector3{0, 0, 0});
    map = level;
    if (engine::Transform* start = level->transform().find("PlayerStart")) startPoint = start;
    // Maps are counted from 1 here, so map 0 is passed as 1. This runs before the framing check,
    // so a level without a MapConfigScript gets the call too.
    EventController::PLAY_LEVEL_EVENT(indexMap + 1);
    auto* config = level->getComponent<MapConfigScript>();
    if (!config || !config->_Center) {
        Debug::logError("MapManager: level " + level->name + " has no MapConfigScript with a _Center");
        return;
    }
    if (cameraEffect) cameraEffect->setInfo(config->_Center->position(), config->sizeCam);
}

MapManager* MapManager::createInScene(engine::World& world, CameraEffectBeforeGame* cameraEffect) {
    std::shared_ptr<engine::Template> tmpl = engine::TemplateLibrary::get(kTemplate);
    // The template's root is inactive, so the camera effect is set before awake builds the level.
    engine::GameObject* go = tmpl ? world.instantiate(*tmpl) : nullptr;
    if (go && go->activeSelf())
        Debug::logError(std::string(kTemplate) + ": the root must be inactive, or the level is built unframed");
    auto* manager = go ? go->getComponent<MapManager>() : nullptr;
    if (!manager) {
        // Without the level list every map uses the first level, as a missing table entry does.
        Debug::logError(std::string(kTemplate) + (tmpl ? ": no MapManager component" : " not loaded") +
                        "; every map builds the first level (" + kFirstLevel + ")");
        if (go) world.destroy(go);
        go = world.createGameObject("MapManager");
        // Inactive before the component is added, so awake waits until Maps and cameraEffect are
        // set.
        go->setActive(false);
        manager = go->addComponent<MapManager>();
        manager->Maps = {engine::TemplateLibrary::get(kFirstLevel)};
        manager->mapNames.clear();
    }
    manager->cameraEffect = cameraEffect;
    if (!mapsOverride.empty()) {
        manager->Maps = mapsOverride;
        // Without this, an empty override slot would be filled from the template's name for that
        // slot.
        manager->mapNames.clear();
    }
    go->setActive(true);
    return manager;
}

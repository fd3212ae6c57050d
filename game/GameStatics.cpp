/*
 * Collects the game's scattered static state into one callback held by the engine's reset list.
 * Registering only stores the callback; the values change when Statics::resetAll runs it. A new
 * static that must not leak from one run to the next belongs in that callback.
 */
#include "game/GameStatics.h"

#include "engine/core/Statics.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/economy/BoosterStock.h"
#include "game/economy/CoinManager.h"
#include "game/levels/LevelPictures.h"
#include "game/levels/LevelTable.h"
#include "game/levels/MapManager.h"
#include "game/persistence/DataParam.h"
#include "game/persistence/Datacontroller.h"
#include "game/persistence/EventController.h"
#include "game/persistence/Saved.h"
#include "game/persistence/SavedRecords.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/CheckBlood.h"
#include "game/screens/GUIManager.h"
#include "game/screens/StartManager.h"

void registerGameStatics() {
    // Survives resets on purpose: the callback stays registered, and clearing this flag would add
    // it twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Statics::onReset([] {
        BadLogic::reset();
        CoinManager::reset();
        BoosterStock::reset();
        DataParam::reset();
        Saved::reset();
        SavedRecords::reset();
        CheckBlood::blood = true;
        GUIManager::devKeys = false;
        GUIManager::mapBeforeTry = -1;
        LevelTable::reset();
        Datacontroller::levelTableUrl.clear();
        LevelPictures::clear();
        StartManager::showSelectLevel = false;
        MapManager::mapsOverride.clear();
        // The long-lived controllers' slots empty themselves; these are their other statics.
        EventController::reset();
        AppOpenAdManager::reset();
    });
}

void resetStatics() {
    // Registers first, so the reset covers the game's statics even if no components were
    // registered before.
    registerGameStatics();
    engine::Statics::resetAll();
}

/*
 * Drives one map entry from stored state to purchase to scene load. The stored unlock flag for key
 * decides what the button shows and which click has an effect: clickUnlock acts only on a locked
 * map, clickChooseMap only on an unlocked one. A purchase updates the store, the coin balance, the
 * map list and then the button itself. A choice leaves the map index in BadLogic before the scene
 * is loaded after a short wait.
 */
#include "game/levels/ButtonChooseMap.h"


#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"
#include "game/economy/CoinManager.h"
#include "game/levels/SelectMapManager.h"
#include "game/persistence/EventController.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/screens/SoundMusicManager.h"
#include "game/screens/StartManager.h"

void showPicture(engine::Image& image, std::shared_ptr<const engine::Picture> picture, const std::string& cacheKey) {
    // A picture is drawn through the image's colour: white shows it as drawn; until it is there
    // the frame is a dark inset.
    image.color = picture ? engine::Color::white() : engine::theme::inset;
    // The colour is chosen first because this move leaves picture empty.
    image.picture = std::move(picture);
    image.pictureKey = cacheKey;
}

void ButtonChooseMap::start() { _Start(); }

void ButtonChooseMap::_Start() {
    unlocked = Saved::get(Keys::unlocked(key)) != 0;
    if (panelBlock) panelBlock->setActive(!unlocked);
    if (txtName) txtName->setText(key);
    if (txtPrice) txtPrice->setText(std::to_string(price));
}

void ButtonChooseMap::SetImageMap(std::shared_ptr<const engine::Picture> picture, const std::string& cacheKey) {
    if (!imgMap) return;
    showPicture(*imgMap, std::move(picture), cacheKey);
}

void ButtonChooseMap::clickUnlock() {
    if (unlocked) return;
    // A balance equal to the price is enough: 100 coins buy a map costing 100 and leave 0.
    if (CoinManager::coin < price) {
        if (StartManager::Instance) StartManager::Instance->AnimNotEnoughCoin();
        return;
    }
    // The flag is written before the coins are taken, so the save made with the payment already
    // includes the unlock.
    Saved::set(Keys::unlocked(key), 1);
    EventController::UNLOCK_LEVEL(EventController::paramName(key));
    // The unlock and the payment are saved together by the coin rule.
    CoinManager::add(-static_cast<std::int64_t>(price));
    if (SelectMapManager* list = SelectMapManager::Instance.get()) {
        list->SetTextCoin();
        // Both values are zeroed before CheckLayoutMap runs, so the layout pass starts from zero.
        list->mapvideo1 = list->mapvideo2 = 0;
        list->CheckLayoutMap();
    }
    unlocked = true;
    if (panelBlock) panelBlock->setActive(false);
}

void ButtonChooseMap::clickChooseMap() {
    if (!unlocked || choosing_) return;
    // Nothing in this class clears the flag, so repeated clicks during the wait cannot start a
    // second load.
    choosing_ = true;
    BadLogic::nameMap = indexMap;
    startCoroutine(delayLoadScene());
    engine::Debug::logError("Event chose map:" + EventController::paramName(key));
    if (StartManager* menu = StartManager::Instance.get(); menu && menu->panelMap)
        if (auto* anim = menu->panelMap->getComponent<engine::Animator>()) anim->setEnabled(false);
    if (SelectMapManager* list = SelectMapManager::Instance.get()) {
        if (list->effect1) list->effect1->setActive(false);
        if (list->effect2) list->effect2->setActive(false);
    }
}

engine::Routine ButtonChooseMap::delayLoadScene() {
    if (SoundMusicManager::Instance) SoundMusicManager::Instance->StopAudio();
    // The wait uses real time, so a changed time scale neither stretches nor shortens it.
    co_await engine::WaitForSecondsRealtime(0.5f);
    gameObject().world().scenes().loadScene("TEST");
}

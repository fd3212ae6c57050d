/*
 * Drives one card of the character shop from locked to owned to selected. SetInfo copies the
 * record and wires the buttons; ClickUnlock then leads either to a coin purchase or through
 * WatchVideoToUnlock, DoneVideo and CheckAndUnlockByVideo. Video progress and unlocks live in
 * Saved under keyName, as does the current choice under its own key, and refreshSelection redraws
 * from those values. State is therefore written before any redraw that depends on it.
 */
#include "game/characters/ItemCharacter.h"


#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/characters/CharacterSelectManager.h"
#include "game/characters/ShopItemView.h"
#include "game/economy/CoinManager.h"
#include "game/persistence/EventController.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/screens/GUIManager.h"

void ItemCharacter::SetInfo(const ITEM_CHARACTER& TEMP) {
    spAvatar = TEMP.sprite;
    keyName = TEMP.name;
    price = TEMP.price;
    isUnlockByVideo = TEMP.isUnlockByVideo;
    notice = TEMP.notice;
    // Must precede _Start, which uses the label and buttons taken here.
    takeViewWidgets();
    _Start();
}

void ItemCharacter::_Start() {
    // The empty key is the default character: owned without a saved flag and shown as
    // kDefaultName.
    if (!keyName.empty()) {
        unlocked = Saved::flag(Keys::unlocked(keyName));
        if (txtName) txtName->setText(keyName);
    } else {
        if (txtName) txtName->setText(kDefaultName);
        unlocked = true;
    }
    if (view()) view()->setPicture(spAvatar);
    if (unlocked)
        refreshSelection();
    else
        showLocked();
    if (btnSelect) {
        // Clearing first keeps a repeated SetInfo from making one tap select twice.
        btnSelect->onClick.removeAllListeners();
        btnSelect->onClick.addListener([this] { SelectCharacter(); });
    }
}

void ItemCharacter::showLocked() {
    ShopItemView* v = view();
    // Cleared before the early return, so a not-for-sale cover has no unlock handler.
    if (btnUnlock) btnUnlock->onClick.removeAllListeners();
    if (price == -1 && !isUnlockByVideo) {
        // Earned elsewhere (a daily reward, a reward chain): the cover stays and does nothing.
        if (v) v->showNotice(notice);
        return;
    }
    if (isUnlockByVideo) {
        currentVideoNum = Saved::get(Keys::currentVideoNum(keyName));
        videoNum = Saved::get(Keys::characterVideoNum(keyName));
        // Stores the target so that CheckAndUnlockByVideo, which takes 0 when the key is absent,
        // finds the same number shown here.
        Saved::set(Keys::characterVideoNum(keyName), videoNum);
        Saved::save();
        if (v) v->showVideo(std::to_string(currentVideoNum) + "/" + std::to_string(videoNum));
    } else if (v) {
        v->showPrice(price);
    }
    if (btnUnlock) btnUnlock->onClick.addListener([this] { ClickUnlock(); });
}

void ItemCharacter::ClickUnlock() {
    if (isUnlockByVideo) {
        WatchVideoToUnlock();
        return;
    }
    if (price != -1 && CoinManager::CheckBuy(price)) {
        // The unlock is stored first so that the balance's save makes both durable together.
        Saved::set(Keys::unlocked(keyName), 1);
        CoinManager::add(-static_cast<std::int64_t>(price));
        if (GUIManager::Instance) GUIManager::Instance->UpdateTextCoin();
        if (btnUnlock) btnUnlock->gameObject().setActive(false);
        refreshSelection();
        engine::Debug::logError("Event Unlock Item Character :" + keyName + " Price:" + std::to_string(price));
        EventController::UNLOCK_CHACTER(EventController::paramName(keyName));
        return;
    }
    if (GUIManager::Instance) GUIManager::Instance->AnimNotEnoughCoin();
    if (CharacterSelectManager::Instance) CharacterSelectManager::Instance->shakeCoins();
}

void ItemCharacter::WatchVideoToUnlock() {
    // The callback may run later, when this entry could be gone, so it holds a Ref and tests it
    // before use.
    engine::Ref<ItemCharacter> self = this;
    if (AdsController::instance)
        AdsController::instance->ShowVideo(
            [self] {
                if (self) self->DoneVideo();
            },
            kVideoPlacement);
    engine::Debug::log("Event What video to unlock click");
}

void ItemCharacter::DoneVideo() {
    // Counted and saved first, because CheckAndUnlockByVideo reads the progress back from Saved.
    currentVideoNum = Saved::add(Keys::currentVideoNum(keyName), 1);
    Saved::save();
    CheckAndUnlockByVideo();
    engine::Debug::log("Event What Video unlock Done");
}

void ItemCharacter::CheckAndUnlockByVideo() {
    currentVideoNum = Saved::get(Keys::currentVideoNum(keyName));
    IntKey needed = Keys::characterVideoNum(keyName);
    videoNum = Saved::has(needed) ? Saved::get(needed) : 0;
    if (txtVideoNum) txtVideoNum->setText(std::to_string(currentVideoNum) + "/" + std::to_string(videoNum));
    // With a target of 3, 1/3 and 2/3 only update the label; 3/3 goes on to unlock.
    if (currentVideoNum != videoNum) return;
    Saved::set(Keys::unlocked(keyName), 1);
    Saved::save();
    engine::Debug::log("Event What Video unlocked");
    if (btnUnlock) btnUnlock->gameObject().setActive(false);
    refreshSelection();
    EventController::UNLOCK_CHACTER(EventController::paramName(keyName));
}

void ItemCharacter::SelectCharacter() {
    // The choice is stored before the shop's refreshSelection, in which each entry compares its
    // key with the saved one.
    Saved::set(Keys::CurrentChar, keyName);
    Saved::save();
    if (PlayerControlManager::Instance) PlayerControlManager::Instance->click_Reset(false);
    if (CharacterSelectManager::Instance) {
        CharacterSelectManager::Instance->refreshSelection();
        CharacterSelectManager::Instance->HideCharacterSelect();
    }
    engine::Debug::log("Event Select Character :" + keyName);
}

void ItemCharacter::refreshSelection() {
    // unlocked is set in _Start and not by a purchase, so the saved flag is consulted as well; a
    // card just bought shows as owned through it. A locked entry keeps its current look.
    if (view() && (unlocked || Saved::flag(Keys::unlocked(keyName))))
        view()->showUnlocked(Saved::get(Keys::CurrentChar) == keyName);
}

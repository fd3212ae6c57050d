/*
 * Fills a shop entry, sells it and puts the player on it. SetInfo copies a catalogue record in,
 * reads the saved unlock flag and wires the buttons. ClickUnlock then takes the coin path, which
 * finishes at once, or the video path, which comes back later through DoneVideo and
 * CheckAndUnlockByVideo. Both paths store the same flag, hide the unlock button and call
 * refreshSelection.
 */
#include "game/vehicles/ItemVehicleScript.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/characters/ShopItemView.h"
#include "game/economy/CoinManager.h"
#include "game/persistence/EventController.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/screens/GUIManager.h"
#include "game/vehicles/VehicleSelectManager.h"
#include "game/vehicles/VehiclesManager.h"

namespace {

std::string upper(std::string s) {
    // std::toupper needs a value in the unsigned char range, and a plain char can be negative for
    // non-ASCII bytes, hence the inner cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// An empty key marks the on-foot entry, which counts as unlocked without a saved flag. Filling the
// same entry again is allowed, because old click listeners are removed before new ones are added.
void ItemVehicleScript::SetInfo(const ITEM_VEHICLE& TEMP) {
    spAvatar = TEMP.sprite;
    keyName = TEMP.name;
    price = TEMP.price;
    isUnlockByVideo = TEMP.isUnlockByVideo;
    title = TEMP.title.empty() ? TEMP.name : TEMP.title;
    takeViewWidgets();
    ShopItemView* v = view();
    if (!keyName.empty()) {
        unlocked = Saved::flag(Keys::unlocked(keyName));
        if (txtName) txtName->setText(upper(title));
        notVehicle = false;
    } else {
        if (txtName) txtName->setText(kOnFootName);
        unlocked = true;
        notVehicle = true;
    }
    if (v) v->setPicture(spAvatar);
    // Cleared for unlocked entries too, so a listener from an earlier fill cannot still sell them.
    if (btnUnlock) btnUnlock->onClick.removeAllListeners();
    if (!unlocked) {
        if (btnUnlock) btnUnlock->onClick.addListener([this] { ClickUnlock(); });
        if (isUnlockByVideo) {
            currentVideoNum = Saved::get(Keys::currentVideoNum(keyName));
            videoNum = Saved::get(Keys::vehicleVideoNum(keyName));
            // Stores the target under the key CheckAndUnlockByVideo reads, so the number shown is
            // the one compared later.
            Saved::set(Keys::vehicleVideoNum(keyName), videoNum);
            Saved::save();
            if (v) v->showVideo(std::to_string(currentVideoNum) + "/" + std::to_string(videoNum));
        } else if (v) {
            v->showPrice(price);
        }
    } else {
        refreshSelection();
    }
    if (btnSelect) {
        btnSelect->onClick.removeAllListeners();
        btnSelect->onClick.addListener([this] { SelectVehicle(); });
    }
}

void ItemVehicleScript::ClickUnlock() {
    if (isUnlockByVideo) {
        // The video ends some time after this call returns, so the callback keeps a Ref and tests
        // it in case the entry is gone by then.
        engine::Ref<ItemVehicleScript> self = this;
        if (AdsController::instance)
            AdsController::instance->ShowVideo(
                [self] {
                    if (self) self->DoneVideo();
                },
                kVideoPlacement);
        engine::Debug::log("Event click watch video ads vehicle");
        return;
    }
    // A refusal returns before anything is stored or charged.
    if (!CoinManager::CheckBuy(price)) {
        if (GUIManager::Instance) GUIManager::Instance->AnimNotEnoughCoin();
        if (VehicleSelectManager::Instance) VehicleSelectManager::Instance->shakeCoins();
        return;
    }
    // The unlock is stored first so that the balance's save makes both durable together.
    Saved::set(Keys::unlocked(keyName), 1);
    engine::Debug::log("Event unlock item vehicle:" + keyName + " price:" + std::to_string(price));
    EventController::UNLOCK_VEHICLE(EventController::paramName(keyName));
    CoinManager::add(-static_cast<std::int64_t>(price));
    if (GUIManager::Instance) GUIManager::Instance->UpdateTextCoin();
    // Hiding the button is what ends the sale: ClickUnlock itself does not look at the unlock
    // flag.
    if (btnUnlock) btnUnlock->gameObject().setActive(false);
    refreshSelection();
}

void ItemVehicleScript::DoneVideo() {
    // The count is saved before the target is tested, so progress such as 1/3 is kept for the next
    // run.
    currentVideoNum = Saved::add(Keys::currentVideoNum(keyName), 1);
    Saved::save();
    engine::Debug::log("Event click watch video ads vehicle done");
    CheckAndUnlockByVideo();
}

void ItemVehicleScript::CheckAndUnlockByVideo() {
    currentVideoNum = Saved::get(Keys::currentVideoNum(keyName));
    videoNum = Saved::get(Keys::vehicleVideoNum(keyName));
    if (txtVideoNum) txtVideoNum->setText(std::to_string(currentVideoNum) + "/" + std::to_string(videoNum));
    // With a target of 3, counts 1 and 2 leave here and the third video goes on to unlock.
    if (currentVideoNum != videoNum) return;
    Saved::set(Keys::unlocked(keyName), 1);
    Saved::save();
    engine::Debug::log("Event click watch video ads vehicle unlocked:" + keyName);
    if (btnUnlock) btnUnlock->gameObject().setActive(false);
    refreshSelection();
    EventController::UNLOCK_VEHICLE(EventController::paramName(keyName));
}

void ItemVehicleScript::SelectVehicle() {
    if (notVehicle) {
        // Without a VehiclesManager the branch below does the steps of OnFoot by hand: remember
        // the empty choice, clear isVehicles, reset.
        if (VehiclesManager::Instance)
            VehiclesManager::Instance->OnFoot();
        else if (PlayerControlManager::Instance) {
            VehiclesManager::rememberChoice("");
            PlayerControlManager::Instance->isVehicles = false;
            PlayerControlManager::Instance->click_Reset(false);
        }
    } else {
        if (VehiclesManager::Instance) VehiclesManager::Instance->ChangeVehicle(keyName);
        engine::Debug::log("Event select vehicle:" + keyName);
    }
    // Must follow the switch, since the marks are worked out from the choice it has just stored.
    if (VehicleSelectManager::Instance) VehicleSelectManager::Instance->refreshSelection();
    if (GUIManager::Instance) GUIManager::Instance->HideSelectVehicle();
    else if (VehicleSelectManager::Instance) VehicleSelectManager::Instance->HideVehicleSelect();
}

bool ItemVehicleScript::CheckStatus() const {
    // Reads the saved flag instead of `unlocked`, so a bought entry drops out of the count without
    // another SetInfo.
    return !notVehicle && !isUnlockByVideo && !Saved::flag(Keys::unlocked(keyName)) && CoinManager::CheckBuy(price);
}

void ItemVehicleScript::refreshSelection() {
    // A locked entry returns here and keeps its price or video progress on show.
    if (!view() || !(notVehicle || Saved::flag(Keys::unlocked(keyName)))) return;
    const bool riding = PlayerControlManager::Instance ? PlayerControlManager::Instance->isVehicles : !BadLogic::vehicle.empty();
    // When riding "a", only the entry with key "a" is marked; when on foot, only the on-foot entry
    // is.
    view()->showUnlocked(notVehicle ? !riding : riding && BadLogic::vehicle == keyName);
}

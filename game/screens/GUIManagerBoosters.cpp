// The HUD's booster buttons: arming magnet, flyer and double coins from their stocks, the video
// offer at zero stock, the booster panel, and the flyer's steering window.
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/BoosterStock.h"
#include "game/economy/PanelBuyItems.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/screens/GUIManager.h"
#include "game/vehicles/VehiclesMovement.h"

namespace {

void setInteractable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->interactable = on;
}

} // namespace

// Paints the stock labels at once, then again on each stock change. The signal's int is ignored
// because CheckItems rereads all three counts.
void GUIManager::bindBoosters() {
    CheckItems();
    BoosterStock::changed.connect(*this, [this](int) { CheckItems(); });
}

// Leaves the flyer button alone: UseFlyer disables it and flyerRoutine enables it again when the
// steering window ends.
void GUIManager::resetBoosterButtons() {
    if (imgUsedX2) imgUsedX2->setActive(false);
    setInteractable(btnX2Reward, true);
    setInteractable(btnMagnet, true);
}

void GUIManager::CheckItems() {
    const std::pair<engine::Text*, int> labels[] = {{txtMagnet.get(), BoosterStock::Magnet},
                                                    {txtFlyer.get(), BoosterStock::Flyer},
                                                    {txtX2.get(), BoosterStock::X2}};
    for (auto [label, kind] : labels)
        if (label) label->setText(BoosterStock::label(BoosterStock::count(kind)));
}

// Prefers the player's own movement and falls back to the body held by the vehicle. The result can
// be null, so callers test it before use.
PlayerMovement* GUIManager::boosterBody() const {
    if (!ControlManager) return nullptr;
    if (ControlManager->playerMovement) return ControlManager->playerMovement.get();
    if (ControlManager->vehiclesMovement) return ControlManager->vehiclesMovement->playerMovenent.get();
    return nullptr;
}

// Returns true when the tap is already dealt with and the caller must stop, even if there is no
// panel to show. With a stock of 0 it stores the kind in typeItem and returns true; with 1 it
// changes nothing and returns false.
bool GUIManager::offerVideo(int kind, int stock) {
    if (stock > 0) return false;
    typeItem = kind;
    if (PanelBuyItems) PanelBuyItems->WatchVideoToGetItems();
    return true;
}

void GUIManager::UseMagnet() {
    engine::Debug::log("Event watch video click_booster_magnet");
    if (offerVideo(BoosterStock::Magnet, BoosterStock::count(BoosterStock::Magnet))) return;
    PlayerMovement* body = boosterBody();
    // Tested before the flag, the button and the stock are touched, so a refused tap costs
    // nothing.
    if (!body || !body->hasMagnetField()) {
        engine::Debug::logWarning("magnet booster: the body has no magnet field; the booster is kept");
        return;
    }
    BadLogic::magnet = true;
    body->CheckMagnet();
    setInteractable(btnMagnet, false);
    BoosterStock::useOne(BoosterStock::Magnet);
}

// Needs no body, so once there is stock the booster is armed without further checks.
void GUIManager::UseX2() {
    engine::Debug::log("Event watch video click_booster_x2");
    if (offerVideo(BoosterStock::X2, BoosterStock::count(BoosterStock::X2))) return;
    BadLogic::x2 = true;
    if (imgUsedX2) imgUsedX2->setActive(true);
    setInteractable(btnX2Reward, false);
    BoosterStock::useOne(BoosterStock::X2);
}

void GUIManager::UseFlyer() {
    engine::Debug::log("Event watch video click_booster_flyer");
    if (offerVideo(BoosterStock::Flyer, BoosterStock::count(BoosterStock::Flyer))) return;
    PlayerMovement* body = boosterBody();
    if (!body || !body->canFly()) {
        engine::Debug::logWarning("flyer booster: the body has no head to steer; the booster is kept");
        return;
    }
    BadLogic::flyer = true;
    setInteractable(btnFlyer, false);
    body->CheckFlyer();
    BoosterStock::useOne(BoosterStock::Flyer);
    startCoroutine(flyerRoutine());
}

// The window is counted from the launch, not from the tap: with flyerSeconds at 5, a player who
// arms the flyer and waits 8 seconds before launching still steers for 5.
engine::Routine GUIManager::flyerRoutine() {
    auto launched = [] { return BadLogic::playing; };
    co_await engine::WaitUntil(launched);
    if (Joystick) Joystick->setActive(true);
    if (ControlManager) {
        if (ControlManager->progressBar) ControlManager->progressBar->setFillAmount(0);
        if (ControlManager->btnReset) ControlManager->btnReset->setActive(false);
    }
    co_await engine::WaitForSeconds(flyerSeconds);
    if (Joystick) Joystick->setActive(false);
    // Lowered before the closing CheckFlyer call, so the flag is already off when the body checks
    // again.
    BadLogic::flyer = false;
    setInteractable(btnFlyer, true);
    if (ControlManager && ControlManager->btnReset) ControlManager->btnReset->setActive(true);
    CheckItems();
    // The body is looked up afresh, not carried over the two waits, as it may have changed or gone
    // meanwhile.
    if (PlayerMovement* body = boosterBody()) body->CheckFlyer();
}

// An unknown kind or a missing panel is refused before typeItem is written, so the previous kind
// survives. The stock is not consulted here, unlike in offerVideo.
void GUIManager::OpenBuyItems(int kind) {
    if (!BoosterStock::isKind(kind) || !PanelBuyItems) return;
    typeItem = kind;
    PanelBuyItems->Open();
}

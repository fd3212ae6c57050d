/*
 * Pays one gift per opening: the plain and the doubled claim meet in pay, where paid_ lets the
 * first through and turns later ones away. Open clears that flag and readies the buttons for the
 * next gift. pay credits the coins, shows the popup and starts the closing routine, which waits in
 * real time and so also finishes at time scale zero.
 */
#include "game/economy/PanelGift.h"

#include "engine/core/GameObject.h"
#include "engine/core/Saturate.h"
#include "engine/log/Debug.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/economy/CoinManager.h"
#include "game/economy/EffectAddCoin.h"
#include "game/screens/PanelAnimator.h"

namespace {
constexpr float kCloseAfterSeconds = 1;
}

void PanelGift::awake() { showAmounts(); }

void PanelGift::showAmounts() {
    const std::string single = std::to_string(gift);
    // The same saturating sum as in SetGiftX2, so label and payment agree even at the int limit;
    // the default 500 gives 1000.
    const std::string doubled = std::to_string(engine::saturatingAdd(gift, gift));
    if (txtGift) txtGift->setText(single + " COINS");
    if (txtTake) txtTake->setText("TAKE " + single);
    if (txtTakeDouble) txtTakeDouble->setText("▶  TAKE " + doubled);
}

void PanelGift::start() {
    if (btnGift) btnGift->onClick.addListener([this] { SetGift(); });
    if (btnGiftVideo) btnGiftVideo->onClick.addListener([this] { VideoGift(); });
}

void PanelGift::Open() {
    paid_ = false;
    showAmounts();
    for (auto* b : {&btnGift, &btnGiftVideo})
        if (*b) (*b)->interactable = true;
    if (animatorGift) animatorGift->setEnabled(false);
    if (auto* panel = gameObject().getComponent<PanelAnimator>())
        panel->show();
    else
        gameObject().setActive(true);
}

void PanelGift::SetGift() { pay(gift); }

void PanelGift::VideoGift() {
    // paid_ stays false while the video runs, so the plain claim can still come first; pay then
    // turns the doubled one away.
    if (paid_ || !AdsController::instance) return;
    engine::Ref<PanelGift> self = this;
    AdsController::instance->ShowVideo(
        [self] {
            if (self) self->SetGiftX2();
        },
        "x2giftpanelgift");
}

void PanelGift::SetGiftX2() { pay(engine::saturatingAdd(gift, gift)); }

void PanelGift::pay(int coins) {
    if (paid_) return;
    // Set before the coins are added, so that a claim arriving during the steps below finds the
    // gift taken.
    paid_ = true;
    for (auto* b : {&btnGift, &btnGiftVideo})
        if (*b) (*b)->interactable = false;
    if (animatorGift) {
        animatorGift->setEnabled(true);
        animatorGift->setTrigger("open");
    }
    CoinManager::add(coins);
    if (EffectAddCoin::Instance) EffectAddCoin::Instance->showCoin(coins);
    startCoroutine(closeSoon());
}

engine::Routine PanelGift::closeSoon() {
    co_await engine::WaitForSecondsRealtime(kCloseAfterSeconds);
    if (auto* panel = gameObject().getComponent<PanelAnimator>())
        panel->hide();
    else
        gameObject().setActive(false);
}

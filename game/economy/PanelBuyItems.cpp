/*
 * Carries a booster purchase from opening to grant. Open saves the pause flag and time scale
 * before freezing the attempt, both ways of paying end in GetItems, and Close or onDestroy puts
 * the saved values back. The kind is read anew from the HUD for drawing, paying and granting. wire
 * may run before awake and does its work once, while start adds the button listeners.
 */
#include "game/economy/PanelBuyItems.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/economy/BoosterStock.h"
#include "game/economy/CoinManager.h"
#include "game/ragdoll/BadLogic.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PanelAnimator.h"
#include "game/screens/PriceButton.h"

using engine::Time;

// Without a HUD this gives 0, which lies outside the kinds 1 to 3.
int PanelBuyItems::chosenKind() { return GUIManager::Instance ? GUIManager::Instance->typeItem : 0; }

PriceButton* PanelBuyItems::priceButton() const {
    return BtnBuyByCoin ? BtnBuyByCoin->gameObject().getComponent<PriceButton>() : nullptr;
}

void PanelBuyItems::awake() { wire(); }

void PanelBuyItems::wire() {
    // The HUD calls into the panel while it is still hidden (never awoken): wired on first use.
    if (wired_) return;
    wired_ = true;
    // The price button pays through the coin rule; it may only do so for a chosen booster.
    if (PriceButton* price = priceButton()) {
        price->setPrice(kPrice);
        price->canBuy = [] {
            if (BoosterStock::isKind(chosenKind())) return true;
            engine::Debug::logWarning("booster panel: no booster kind chosen; nothing bought");
            return false;
        };
        // The listener holds a handle instead of a bare this, so a purchase reported after the
        // panel is destroyed calls nothing.
        engine::Ref<PanelBuyItems> self = this;
        price->onBought.addListener([self] {
            if (self) self->GetItems();
        });
    }
    // The kind that changed is ignored: a change of any stock redraws the panel for the chosen
    // kind.
    BoosterStock::changed.connect(*this, [this](int) { refresh(); });
}

void PanelBuyItems::start() {
    // Without a price button of the kit the coin button still buys, through BuyByCoin.
    if (BtnBuyByCoin && !priceButton()) BtnBuyByCoin->onClick.addListener([this] { BuyByCoin(); });
    if (BtnBuyByVideo) BtnBuyByVideo->onClick.addListener([this] { WatchVideoToGetItems(); });
    if (btnClose) btnClose->onClick.addListener([this] { Close(); });
}

void PanelBuyItems::onDestroy() {
    // Gone while open (the scene is leaving): the freeze it put on goes with it.
    if (!open_) return;
    open_ = false;
    BadLogic::pause = pauseBefore_;
    Time::setTimeScale(timeScaleBefore_);
}

void PanelBuyItems::Open() {
    wire();
    // A second Open on an open panel must keep the first saved values. Saving again would record
    // pause true and scale 0, and Close would then leave the attempt frozen.
    if (!open_) {
        timeScaleBefore_ = Time::timeScale();
        pauseBefore_ = BadLogic::pause;
    }
    open_ = true;
    BadLogic::pause = true;
    Time::setTimeScale(0);
    refresh();
    if (auto* panel = gameObject().getComponent<PanelAnimator>())
        panel->show();
    else
        gameObject().setActive(true);
}

void PanelBuyItems::refresh() {
    const int kind = chosenKind();
    // The magnet's texts are the starting point, replaced for the other two kinds. An unknown kind
    // shows a general title, blanks the content and stock lines and keeps the previous picture.
    const std::string* title = &titleMagnet;
    const std::string* content = &textMagnet;
    const std::string* sprite = &spriteMagnet;
    if (kind == BoosterStock::Flyer) title = &titleFlyer, content = &textFlyer, sprite = &spriteFlyer;
    if (kind == BoosterStock::X2) title = &titleX2, content = &textX2, sprite = &spriteX2;
    const bool known = BoosterStock::isKind(kind);
    if (txtTitle) txtTitle->setText(known ? *title : "BOOSTER");
    if (txtContent) txtContent->setText(known ? *content : "");
    if (imgItem && known && !sprite->empty()) imgItem->setSprite(*sprite);
    if (txtStock) txtStock->setText(known ? "YOU HAVE " + std::to_string(BoosterStock::count(kind)) : "");
}

void PanelBuyItems::BuyByCoin() {
    wire();
    // The price button grants through the onBought listener added in wire. Calling GetItems here
    // as well would give two boosters for one price.
    if (PriceButton* price = priceButton()) return price->buy();
    // Checked before spending, so that no coins are taken when there is no booster to give.
    if (!BoosterStock::isKind(chosenKind())) return;
    if (CoinManager::spend(kPrice)) GetItems();
}

void PanelBuyItems::WatchVideoToGetItems() {
    engine::Debug::log("Event What Video Get Item");
    if (!AdsController::instance) return;
    engine::Ref<PanelBuyItems> self = this;
    AdsController::instance->ShowVideo(
        [self] {
            if (self) self->GetItems();
        },
        "getItem");
}

// The kind is the HUD's choice at the moment of the grant, which for a video is after it was
// watched.
void PanelBuyItems::GetItems() {
    type = chosenKind();
    BoosterStock::grant(type, 1);
    if (GUIManager::Instance) GUIManager::Instance->CheckItems();
    engine::Debug::log("Event What Video click_ads_booster_gameplay_done");
}

void PanelBuyItems::Close() {
    // A panel that is not open has nothing to put back; its saved values are defaults or belong to
    // an earlier opening.
    if (open_) {
        open_ = false;
        BadLogic::pause = pauseBefore_;
        Time::setTimeScale(timeScaleBefore_);
    }
    // A panel inactive in the hierarchy is switched off directly, even when it has an animator.
    if (auto* panel = gameObject().getComponent<PanelAnimator>(); panel && gameObject().activeInHierarchy())
        panel->hide();
    else
        gameObject().setActive(false);
}

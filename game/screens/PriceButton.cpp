/*
 * Keeps the price label and, if asked, the button's enabled state in step with the coin balance,
 * and turns a tap into one of two events.
 */
#include "game/screens/PriceButton.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"

void PriceButton::awake() {
    if (!button) button = gameObject().getComponent<engine::Button>();
    if (button) button->onClick.addListener([this] { buy(); });
    CoinManager::changed.connect(*this, [this](int) { refresh(); });
}

void PriceButton::onEnable() { refresh(); }

void PriceButton::setPrice(int value) {
    price = std::max(0, value);
    refresh();
}

void PriceButton::buy() {
    if (canBuy && !canBuy()) return;
    if (CoinManager::spend(price))
        onBought.invoke();
    else
        onTooPoor.invoke();
}

void PriceButton::refresh() {
    if (txtPrice) txtPrice->setText(std::to_string(price));
    // Without dimWhenTooPoor the flag is left alone, so a tap can still reach onTooPoor.
    if (button && dimWhenTooPoor) button->interactable = CoinManager::CheckBuy(price);
}

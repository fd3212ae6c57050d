#include "game/screens/CoinPill.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"

void CoinPill::awake() {
    CoinManager::changed.connect(*this, [this](int balance) {
        if (followsBalance) setAmount(balance);
    });
}

void CoinPill::onEnable() {
    // A pill shown again reads the balance it missed while hidden.
    if (followsBalance) setAmount(CoinManager::coin);
}

void CoinPill::setAmount(std::int64_t amount) {
    if (!txtAmount) return;
    std::string text = std::to_string(amount);
    if (txtAmount->text() != text) txtAmount->setText(std::move(text));
}

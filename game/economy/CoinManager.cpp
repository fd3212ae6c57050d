#include "game/economy/CoinManager.h"

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"

void CoinManager::GetCoin() { coin = Saved::get(Keys::COIN); }

void CoinManager::UpCoin() {
    float change = static_cast<float>(static_cast<double>(coin) - Saved::get(Keys::COIN));
    engine::Debug::logError(fmt::format("Event add coin:{}", change));
    Saved::set(Keys::COIN, coin);
    Saved::save();
}

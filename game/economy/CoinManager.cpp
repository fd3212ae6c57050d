/*
 * Moves the coin balance in memory and mirrors it to the store: spend goes through add, which
 * calls UpCoin to save before it emits, so listeners find both in step.
 */
#include "game/economy/CoinManager.h"

#include <fmt/format.h>

#include "engine/core/Saturate.h"
#include "engine/log/Debug.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"

void CoinManager::GetCoin() {
    coin = Saved::get(Keys::COIN);
    changed.emit(coin);
}

void CoinManager::UpCoin() {
    float change = static_cast<float>(static_cast<double>(coin) - Saved::get(Keys::COIN));
    engine::Debug::logError(fmt::format("Event add coin:{}", change));
    Saved::set(Keys::COIN, coin);
    Saved::save();
}

void CoinManager::add(std::int64_t delta) {
    coin = engine::saturatingAdd(coin, delta);
    UpCoin();
    changed.emit(coin);
}

bool CoinManager::spend(int price) {
    // A negative price would pass CheckBuy and then add coins, so it is refused first.
    if (price < 0 || !CheckBuy(price)) return false;
    add(-static_cast<std::int64_t>(price));
    return true;
}

void CoinManager::reset() {
    coin = 0;
    changed.clear();
}

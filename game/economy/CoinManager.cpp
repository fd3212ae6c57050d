#include "game/economy/CoinManager.h"

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "engine/store/Prefs.h"

using engine::Prefs;

void CoinManager::GetCoin() { coin = Prefs::GetInt("COIN", 0); }

void CoinManager::UpCoin() {
    float change = static_cast<float>(coin - Prefs::GetInt("COIN", 0));
    engine::Debug::logError(fmt::format("Event add coin:{}", change));
    Prefs::SetInt("COIN", coin);
    Prefs::Save();
}

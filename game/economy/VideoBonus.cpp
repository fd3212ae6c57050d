/*
 * Credits the coins before looking for a popup, so a scene without one still pays.
 */
#include "game/economy/VideoBonus.h"

#include "engine/core/Random.h"
#include "game/economy/CoinManager.h"
#include "game/economy/EffectAddCoin.h"

void VideoBonus::pay(int coins) {
    CoinManager::add(coins);
    if (EffectAddCoin::Instance) EffectAddCoin::Instance->showCoin(coins);
}

// range leaves out its upper bound; adding 1 makes 250 possible.
int VideoBonus::drawRandom(engine::Rng& rng) { return rng.range(kRandomMin, kRandomMax + 1); }
int VideoBonus::drawRandom() { return engine::Random::range(kRandomMin, kRandomMax + 1); }

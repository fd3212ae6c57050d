#pragma once
// The coin bonuses a rewarded video pays in the menu and in the attempt HUD: a fixed 200 coins,
// or a random amount from 100 to 250. Each payment follows the coin rule (stored and saved at
// once) and shows the scene's reward popup when it has one.
#include <cstdint>

namespace engine {
class Rng;
}

namespace VideoBonus {

constexpr int kFixed = 200;
constexpr int kRandomMin = 100, kRandomMax = 250;

/// Pays `coins` through the coin rule and shows them on the reward popup.
void pay(int coins);
/// A uniform whole amount from kRandomMin to kRandomMax, both included: from `rng`, or from the
/// game's random sequence.
int drawRandom(engine::Rng& rng);
int drawRandom();

} // namespace VideoBonus

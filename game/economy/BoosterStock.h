#pragma once
// The three booster stocks (magnet, flyer, double coins): one count each in the settings store,
// granted by rewards and panels and spent from the attempt HUD. Counts saturate at the 32-bit
// limits; every change is saved at once and announced through `changed`, so labels follow it.
#include <string>

#include "engine/core/Signal.h"
#include "game/persistence/StoreKey.h"

struct BoosterStock {
    /// The HUD's item numbers (GUIManager::typeItem); anything else is no booster.
    static constexpr int Magnet = 1;
    static constexpr int Flyer = 2;
    static constexpr int X2 = 3;

    /// Emitted with the booster kind after its stock changed.
    static inline engine::Signal<int> changed;

    static bool isKind(int kind) { return kind >= Magnet && kind <= X2; }
    /// The kind's stock key; null for a number that is no booster.
    static const IntKey* keyOf(int kind);
    /// The stored count (0 when never written or no booster).
    static int count(int kind);
    /// Adds `number` units (saturating) and saves; false, and nothing stored, for no booster.
    static bool grant(int kind, int number);
    /// Takes one unit when the stock has one; saves. False when there is none to take.
    static bool useOne(int kind);
    /// What a stock label shows: the count when 1 or more, "AD" (a video gives one) otherwise.
    static std::string label(int count);

    static void reset() { changed.clear(); }
};

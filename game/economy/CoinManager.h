#pragma once
// The coin balance: one integer in memory, mirrored in the settings store under Keys::COIN.
// Every change goes through add() (or spend()): the balance moves, saturating at the 32-bit
// limits, is stored and saved, and every coin label hears of it through `changed`.
#include <cstdint>

#include "engine/core/Signal.h"

struct CoinManager {
    static inline int coin = 0;
    /// Emitted with the new balance after every change and load; labels subscribe to it.
    static inline engine::Signal<int> changed;

    /// coin := the stored balance; labels refresh.
    static void GetCoin();
    /// Stores the balance and saves the store; logs the change.
    static void UpCoin();
    static bool CheckBuy(int price) { return coin >= price; }

    /// The coin rule: adds `delta` (negative to pay), stores, saves and tells every label.
    static void add(std::int64_t delta);
    /// Pays `price` when the balance covers it; false (and nothing changes) when it does not.
    static bool spend(int price);

    static void reset();
};

#pragma once
// The coin balance: one integer in memory, mirrored in the settings store under "COIN".
// Every change is: adjust `coin`, UpCoin(), refresh the visible counters.

struct CoinManager {
    static inline int coin = 0;

    /// coin := the stored balance.
    static void GetCoin();
    /// Stores the balance and saves the store; logs the change.
    static void UpCoin();
    static bool CheckBuy(int price) { return coin >= price; }

    static void reset() { coin = 0; }
};

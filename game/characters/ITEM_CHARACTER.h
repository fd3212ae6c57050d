#pragma once
// One character shop entry: its picture, its key (also its label; "" is the default character)
// and its price in coins, -1 for a character the shop does not sell. `isUnlockByVideo` entries
// are earned by rewarded videos instead; `notice` is what a not-for-sale entry says instead of a price.
#include <string>

struct ITEM_CHARACTER {
    std::string sprite;
    std::string name;
    int price = 0;
    bool isUnlockByVideo = false;
    std::string notice;
};

#pragma once
// One vehicle shop entry: its picture, its key (a content/vehicles.json name; "" is the on-foot
// entry), the label players read, and its price in coins. `isUnlockByVideo` entries are earned by
// rewarded videos instead.
#include <string>

struct ITEM_VEHICLE {
    std::string sprite;
    std::string name;
    std::string title;
    int price = 0;
    bool isUnlockByVideo = false;
};

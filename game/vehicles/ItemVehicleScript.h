#pragma once
// One entry of the vehicle shop: a vehicle (or the on-foot entry) shown locked with its price or
// video progress, or unlocked; buys it with coins or rewarded videos, and selects it, which
// switches the attempt to it at once.
#include <string>

#include "game/characters/ShopEntry.h"
#include "game/vehicles/ITEM_VEHICLE.h"

class ItemVehicleScript : public ShopEntry {
public:
    static constexpr const char* kVideoPlacement = "click_ads_vehicle";
    static constexpr const char* kOnFootName = "NONE";

    bool notVehicle = false;
    /// The label players read.
    std::string title;

    void SetInfo(const ITEM_VEHICLE& TEMP);
    void ClickUnlock();
    void DoneVideo();
    void CheckAndUnlockByVideo();
    void SelectVehicle();
    /// Locked, priced in coins and affordable now.
    bool CheckStatus() const;
    /// Marks the entry in use when it is what the attempt rides.
    void refreshSelection();
};

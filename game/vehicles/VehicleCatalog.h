#pragma once
// The vehicle shop's catalogue: the on-foot entry, then every vehicle of content/vehicles.json
// in its order, each with the price or video road content/vehicleshop.json gives it. A shop
// entry for a vehicle that does not exist, or an unknown field, is reported by name; a vehicle
// the shop file does not price is sold at kDefaultPrice (logged).
#include <vector>

#include "game/vehicles/ITEM_VEHICLE.h"

struct VehicleCatalog {
    static constexpr const char* kFile = "vehicleshop.json";
    static constexpr int kDefaultPrice = 1000;

    static std::vector<ITEM_VEHICLE> load();
};

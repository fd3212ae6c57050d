/*
 * Builds the shop's list by joining two files on the vehicle name. VehicleList decides which
 * vehicles exist, their order and their titles, while readPrices supplies only the price or the
 * video flag. Problems in the shop file are logged, and the result still holds the on-foot entry
 * and the listed vehicles.
 */
#include "game/vehicles/VehicleCatalog.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/FieldTable.h"
#include "engine/core/JsonText.h"
#include "engine/log/Debug.h"
#include "game/vehicles/VehicleList.h"

using nlohmann::json;

namespace {

constexpr std::size_t kMaxEntries = 256;

const engine::FieldTable<ITEM_VEHICLE>& entryFields() {
    // Built on the first call and shared by later ones.
    static const engine::FieldTable<ITEM_VEHICLE> table = [] {
        engine::FieldTable<ITEM_VEHICLE> t;
        t.field("name", &ITEM_VEHICLE::name)
            .field("price", &ITEM_VEHICLE::price, {0, 1e9})
            .field("videos", &ITEM_VEHICLE::isUnlockByVideo);
        return t;
    }();
    return table;
}

/// The shop file's entries by name; empty (logged) when the file is unusable.
std::vector<ITEM_VEHICLE> readPrices() {
    const std::string path = engine::Content::path(VehicleCatalog::kFile);
    std::string error;
    std::optional<json> root = engine::readJsonFile(path, &error);
    if (!root || !root->is_object() || !root->contains("version") || (*root)["version"] != 1) {
        // A file that could not be read logs the reader's own error; one that was read but has the
        // wrong shape logs the version message.
        engine::Debug::logError(root ? path + ": expected an object with \"version\": 1" : error);
        return {};
    }
    // An unknown top-level field is only logged and loading goes on, whereas VehicleList rejects
    // its whole file for one.
    for (const auto& [key, value] : root->items())
        if (key != "version" && key != "vehicles") engine::Debug::logError(path + ": unknown field \"" + key + "\"");
    auto list = root->find("vehicles");
    if (list == root->end() || !list->is_array() || list->size() > kMaxEntries) {
        engine::Debug::logError(path + ": \"vehicles\" must be a list of at most " + std::to_string(kMaxEntries) + " entries");
        return {};
    }
    std::vector<ITEM_VEHICLE> out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        ITEM_VEHICLE item;
        // The label counts from 0, so a problem in the third entry is reported under
        // "vehicles[2]".
        engine::readFieldTable(entryFields().specs(), path, "vehicles[" + std::to_string(i) + "]", &item, (*list)[i]);
        out.push_back(std::move(item));
    }
    return out;
}

} // namespace

std::vector<ITEM_VEHICLE> VehicleCatalog::load() {
    const std::string path = engine::Content::path(kFile);
    std::vector<ITEM_VEHICLE> prices = readPrices();
    std::vector<VehicleList::Entry> vehicles = VehicleList::entries();
    // This loop only reports. The entry is left out because the loop further down walks the
    // vehicles, not the prices.
    for (const ITEM_VEHICLE& p : prices)
        if (std::none_of(vehicles.begin(), vehicles.end(), [&](const VehicleList::Entry& v) { return v.name == p.name; }))
            engine::Debug::logError(path + ": no vehicle \"" + p.name + "\" in " + VehicleList::kFile + "; left out");
    // A default record has an empty name, which is the mark of the on-foot entry, so the list is
    // not empty even when both files fail.
    std::vector<ITEM_VEHICLE> out{ITEM_VEHICLE{}};
    for (const VehicleList::Entry& v : vehicles) {
        // If the shop file names a vehicle twice, the first entry counts.
        auto it = std::find_if(prices.begin(), prices.end(), [&](const ITEM_VEHICLE& p) { return p.name == v.name; });
        ITEM_VEHICLE item = it != prices.end() ? *it : ITEM_VEHICLE{"", v.name, "", kDefaultPrice, false};
        if (it == prices.end())
            engine::Debug::logWarning(path + ": no price for vehicle \"" + v.name + "\"; sold at " +
                                      std::to_string(kDefaultPrice));
        item.title = v.title;
        out.push_back(std::move(item));
    }
    return out;
}

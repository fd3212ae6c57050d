/*
 * Turns the map list JSON into a MapCatalogue and logs what it refuses. load reads the file and
 * passes its text to parse, which checks the document as a whole, builds the slots through
 * readSlot, then reads unlockByVideo and formerOrder. The slots come first because video indices
 * are checked against the finished list. Trouble with the document itself returns the default
 * catalogue, while a bad map entry costs only that entry or its price.
 */
#include "game/levels/MapCatalogue.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "engine/log/Debug.h"

using nlohmann::json;
using engine::Debug;

namespace {

// Returns false when the entry has no usable name, and the caller then drops it. A bad price or an
// unknown member is only logged and the slot is kept.
bool readSlot(const json& e, std::size_t i, const std::string& where, MapSlot& out) {
    const std::string at = where + ": maps[" + std::to_string(i) + "]";
    if (!e.is_object()) {
        Debug::logError(at + ": must be an object; skipped");
        return false;
    }
    for (const auto& [k, v] : e.items())
        if (k != "name" && k != "price") Debug::logError(at + ": unknown member \"" + k + "\"");
    auto name = e.find("name");
    if (name == e.end() || !name->is_string() || name->get<std::string>().empty()) {
        Debug::logError(at + ": \"name\" must be a non-empty string; skipped");
        return false;
    }
    out.name = name->get<std::string>();
    out.price = 0;
    if (auto price = e.find("price"); price != e.end()) {
        // The range is tested at 64 bits before the cast to int, so 2147483648 is refused instead
        // of wrapping to a negative price.
        if (price->is_number_integer() && price->get<std::int64_t>() >= 0 && price->get<std::int64_t>() <= INT32_MAX)
            out.price = static_cast<int>(price->get<std::int64_t>());
        else
            Debug::logError(at + ": \"price\" must be an integer from 0 to 2147483647; it is free");
    }
    return true;
}

} // namespace

MapCatalogue MapCatalogue::parse(const std::string& text, const std::string& where) {
    MapCatalogue out;
    // Checked before parsing, so text nested too deep never reaches the parser. out still holds
    // its default single map here, as at each early return below.
    if (!engine::withinJsonDepth(text)) {
        Debug::logError(where + ": nested too deep; only " + kFirstMap + " is listed");
        return out;
    }
    json root = json::parse(text, nullptr, false);
    if (!root.is_object()) {
        Debug::logError(where + ": not a JSON object; only " + kFirstMap + " is listed");
        return out;
    }
    for (const auto& [k, v] : root.items())
        if (k != "version" && k != "maps" && k != "unlockByVideo" && k != "formerOrder") Debug::logError(where + ": unknown member \"" + k + "\"");
    if (auto v = root.find("version"); v == root.end() || *v != 1) {
        Debug::logError(where + ": version must be 1; only " + kFirstMap + " is listed");
        return out;
    }
    auto maps = root.find("maps");
    if (maps == root.end() || !maps->is_array()) {
        Debug::logError(where + ": \"maps\" must be an array; only " + kFirstMap + " is listed");
        return out;
    }
    std::vector<MapSlot> slots;
    // The limit counts accepted slots, so skipped entries do not use it up.
    for (std::size_t i = 0; i < maps->size() && slots.size() < kMaxSlots; ++i) {
        MapSlot slot;
        if (readSlot((*maps)[i], i, where, slot)) slots.push_back(slot);
    }
    // For a list holding only "B" at 50, the result is SIMPLE STAIRS at 0 and B at 50, with B
    // moved from index 0 to 1.
    if (slots.empty() || slots.front().name != kFirstMap) {
        Debug::logError(where + ": the first map must be \"" + kFirstMap + "\"; it is put first");
        slots.insert(slots.begin(), MapSlot{kFirstMap, 0});
    }
    slots.front().price = 0;
    out.maps = std::move(slots);
    if (auto videos = root.find("unlockByVideo"); videos != root.end()) {
        if (!videos->is_array()) Debug::logError(where + ": \"unlockByVideo\" must be an array of map indices");
        else
            for (std::size_t i = 0; i < videos->size(); ++i) {
                const json& v = (*videos)[i];
                // Index 0 is refused because that map is free anyway. With three maps, 1 and 2
                // pass and 3 is logged.
                if (v.is_number_integer() && v.get<std::int64_t>() >= 1 &&
                    v.get<std::int64_t>() < static_cast<std::int64_t>(out.maps.size()))
                    out.unlockByVideo.push_back(static_cast<int>(v.get<std::int64_t>()));
                else
                    Debug::logError(where + ": unlockByVideo[" + std::to_string(i) + "]: " + v.dump() +
                                    " is not a map index from 1 to " + std::to_string(out.maps.size() - 1) + "; left out");
            }
    }
    if (auto former = root.find("formerOrder"); former != root.end()) {
        // Taken whole or not at all: a name's position is its old slot number, so leaving one out
        // would shift the names after it.
        const bool names = former->is_array() && former->size() <= kMaxSlots &&
                           std::all_of(former->begin(), former->end(), [](const json& n) { return n.is_string(); });
        if (names)
            for (const json& n : *former) out.formerOrder.push_back(n.get<std::string>());
        else
            Debug::logError(where + ": \"formerOrder\" must be an array of at most " + std::to_string(kMaxSlots) +
                            " map names; left out");
    }
    return out;
}

MapCatalogue MapCatalogue::load() {
    const std::string path = engine::Content::path(kFile);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::logError(path + ": missing; only " + kFirstMap + " is listed");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

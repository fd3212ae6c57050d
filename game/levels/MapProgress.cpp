#include "game/levels/MapProgress.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "game/levels/MapCatalogue.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::optional<int> stored(const IntKey& key) {
    if (!Saved::has(key)) return std::nullopt;
    return Saved::get(key);
}

// Writes `value` to `key`, or clears a value the key holds for another map.
void put(const IntKey& key, std::optional<int> value) {
    if (value) Saved::set(key, *value);
    else if (Saved::has(key)) Saved::set(key, key.fallback);
}

} // namespace

void MapProgress::follow(const MapCatalogue& maps) {
    std::vector<std::string> now;
    for (const MapSlot& slot : maps.maps) now.push_back(slot.name);
    const std::size_t listed = now.size();
    const bool recorded = Saved::has(Keys::MapOrder);
    const std::vector<std::string> before = recorded ? splitLines(Saved::get(Keys::MapOrder)) : maps.formerOrder;
    // A map that left the list (or a list that could not be read) keeps its values in a slot past
    // the list: a later list that holds it again finds them there, and no listed map's move
    // lands on them.
    for (const std::string& name : before)
        if (!name.empty() && std::find(now.begin(), now.end(), name) == now.end()) now.push_back(name);
    std::string record;
    for (const std::string& name : now) record += name + "\n";
    if (!before.empty() && before != now) {
        struct Progress {
            std::optional<int> best, points;
        };
        std::vector<Progress> old;
        for (std::size_t i = 0; i < before.size(); ++i)
            old.push_back({stored(Keys::BESTSCORE(static_cast<int>(i))), stored(Keys::Level(static_cast<int>(i)))});
        int moved = 0;
        int parked = 0;
        for (std::size_t j = 0; j < now.size(); ++j) {
            const auto at = std::find(before.begin(), before.end(), now[j]);
            if (at != before.end() && static_cast<std::size_t>(at - before.begin()) == j) continue;
            const Progress p = at == before.end() ? Progress{} : old[static_cast<std::size_t>(at - before.begin())];
            put(Keys::BESTSCORE(static_cast<int>(j)), p.best);
            put(Keys::Level(static_cast<int>(j)), p.points);
            if (p.best || p.points) ++(j < listed ? moved : parked);
        }
        if (moved > 0 || parked > 0)
            engine::Debug::log("map list order changed: the progress of " + std::to_string(moved) + " of " +
                               std::to_string(listed) + " maps moved to their new slots" +
                               (parked > 0 ? "; " + std::to_string(parked) + " no longer listed kept past the list" : ""));
    }
    if (!recorded || Saved::get(Keys::MapOrder) != record) {
        Saved::set(Keys::MapOrder, record);
        Saved::save();
    }
}

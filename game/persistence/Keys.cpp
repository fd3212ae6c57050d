/*
 * Builds the settings keys whose names depend on a map, item or number, each paired with the
 * fallback for a value not yet stored. The spelling is the stored format: changing any piece
 * orphans values saved under the old name.
 */
#include "game/persistence/Keys.h"

#include <string>

namespace Keys {
namespace {

std::string joined(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
}

} // namespace

IntKey BESTSCORE(int mapIndex) { return {std::to_string(mapIndex) + "BESTSCORE", 0}; }
IntKey Level(int mapIndex) { return {"Level" + std::to_string(mapIndex), 0}; }

IntKey unlocked(std::string_view name) { return {joined(name, "unlocked"), 0}; }
IntKey Avatar(int i) { return {"Avatar" + std::to_string(i), 0}; }
// Vehicles and characters share this suffix, so a vehicle and a character must not have the same
// name: both would use one row, with a fallback of 2 or 4 depending on the caller.
IntKey vehicleVideoNum(std::string_view vehicle) { return {joined(vehicle, "_videoNum"), 2}; }
IntKey characterVideoNum(std::string_view character) { return {joined(character, "_videoNum"), 4}; }
IntKey currentVideoNum(std::string_view item) { return {joined(item, "_currentVideoNum"), 0}; }
IntKey videoUnlock(std::string_view map, int drawnDefault) { return {joined(map, "_videoUnlock"), drawnDefault}; }
IntKey currentVideoUnlock(std::string_view map) { return {joined(map, "_currentVideoUnlock"), 0}; }

IntKey dailyClaimed(std::string_view dayKey) { return {std::string(dayKey), 0}; }

IntKey VideoRW(int k) { return {"VideoRW" + std::to_string(k), 0}; }
IntKey VideoRWNumber(int k) { return {"VideoRW" + std::to_string(k) + "Number", 0}; }

IntKey skipvs(int runningVersion) { return {"skipvs", runningVersion}; }

} // namespace Keys

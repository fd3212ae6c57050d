#pragma once
// The map slots of the map list (content/maps.json): each slot's name (its store key and label)
// and coin price, and the maps that may also be earned by rewarded videos. Map 0 is always
// "SIMPLE STAIRS" and free; a missing or broken file gives that one map, with a log line.
#include <string>
#include <vector>

struct MapSlot {
    std::string name;
    int price = 0;
};

struct MapCatalogue {
    static constexpr const char* kFile = "maps.json";
    static constexpr const char* kFirstMap = "SIMPLE STAIRS";
    /// Most slots a list may hold.
    static constexpr std::size_t kMaxSlots = 256;

    std::vector<MapSlot> maps{{kFirstMap, 0}};
    /// Map indices that can be earned by videos, in order of preference (never 0).
    std::vector<int> unlockByVideo;
    /// The map names by slot of a store that has not recorded its order (MapProgress).
    std::vector<std::string> formerOrder;

    static MapCatalogue load();
    /// Reads `text` (named `where` in log lines); unknown or bad members are refused by name.
    static MapCatalogue parse(const std::string& text, const std::string& where);
};

#pragma once
// The level table: which level template each map slot uses. Downloaded at start-up, with a copy
// built into the game (content/levels.json).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One map slot of the table.
struct InfoCreateLevel {
    /// 1-based level number, for people editing the table; the game does not read it.
    int level = 0;
    /// 1-based number of the level template (MapManager::Maps[prefab - 1]).
    int prefab = 0;
};

struct CreateLevel {
    std::string version = "0.1";
    /// One entry per map slot, in map-slot order.
    std::vector<InfoCreateLevel> info;

    /// The table in `text`, or nullopt with `error` saying why: not JSON, or JSON that is not
    /// shaped like a table (an object with a string "version" and an "info" array of objects
    /// with integer "level" and "prefab"; absent members keep their defaults).
    static std::optional<CreateLevel> parse(std::string_view text, std::string* error = nullptr);
    /// "[]" and the empty (or all-blank) text stand for no table at all.
    static bool isNoTable(std::string_view text);
    /// JSON text with members in the order version, info; level, prefab.
    std::string toJson() const;
};

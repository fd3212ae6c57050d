/*
 * Converts the option record between its stored JSON text and SaveData. Two tables pair each
 * stored name with a field, and both directions run on them, so a new field needs a row here to be
 * read or written at all. Reading starts from the defaults and overwrites only what has the right
 * type; writing puts out every row.
 */
#include "game/persistence/SaveData.h"

#include <array>
#include <utility>

#include "game/persistence/Keys.h"
#include "game/persistence/RecordText.h"

namespace {


// The members in stored order: the nine switches, then the four counters.
constexpr std::array<std::pair<std::string_view, bool SaveData::*>, 9> kFlags{{
    {"offmusic", &SaveData::offmusic},
    {"offsound", &SaveData::offsound},
    {"onVibra", &SaveData::onVibra},
    {"rated", &SaveData::rated},
    {"tut1", &SaveData::tut1},
    {"tut2", &SaveData::tut2},
    {"tut3", &SaveData::tut3},
    {"showHintHand", &SaveData::showHintHand},
    {"showBlood", &SaveData::showBlood},
}};
constexpr std::array<std::pair<std::string_view, std::int32_t SaveData::*>, 4> kCounts{{
    {"currentLevel", &SaveData::currentLevel},
    {"session", &SaveData::session},
    {"hightestLevel", &SaveData::hightestLevel},
    {"countVideoForRemoveAds", &SaveData::countVideoForRemoveAds},
}};

// The result is a pointer to member, null when the name is not in the table, so callers can test
// it directly in an if. Both returns must have the same type for auto to work, hence the cast.
template <class Table>
auto findMember(const Table& table, std::string_view name) {
    for (const auto& entry : table)
        if (entry.first == name) return entry.second;
    return static_cast<decltype(table[0].second)>(nullptr);
}

} // namespace

SaveData SaveData::parse(std::string_view text, bool* clean) {
    recordtext::Problems problems{Keys::savedata.name};
    SaveData data;
    if (clean) *clean = true;
    if (recordtext::isAbsent(text)) return data;
    nlohmann::json record = recordtext::parseObject(Keys::savedata.name, text);
    // The loop below visits nothing on a null value, so without this count a text that failed to
    // parse would be reported as clean.
    if (record.is_null()) ++problems.count;
    for (const auto& [name, value] : record.items()) {
        if (auto flag = findMember(kFlags, name)) {
            if (value.is_boolean())
                data.*flag = value.get<bool>();
            else
                problems.wrongType(name, value, "a boolean");
        } else if (auto count = findMember(kCounts, name)) {
            // For example, "session": 3000000000 is above 2147483647, so session stays 0 and clean
            // ends false. A member that is merely missing keeps its default and counts as no
            // problem.
            if (recordtext::isInt32(value))
                data.*count = value.get<std::int32_t>();
            else
                problems.wrongType(name, value, "a 32-bit integer");
        } else {
            problems.unknown(name);
        }
    }
    if (clean) *clean = problems.count == 0;
    return data;
}

std::string SaveData::toJson() const {
    // The ordered type keeps the insertion order; the plain json type would sort the members by
    // name.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, member] : kFlags) out[std::string(name)] = this->*member;
    for (const auto& [name, member] : kCounts) out[std::string(name)] = this->*member;
    return out.dump();
}

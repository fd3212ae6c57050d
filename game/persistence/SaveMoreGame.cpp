/*
 * Converts the list of opened more-games entries between its stored JSON text and SaveMoreGame.
 * Reading keeps whatever is usable and counts the rest, so clean tells the caller whether writing
 * the record back would lose something.
 */
#include "game/persistence/SaveMoreGame.h"

#include "game/persistence/Keys.h"
#include "game/persistence/RecordText.h"

namespace {
constexpr std::string_view kMember = "indexClicked";
} // namespace

SaveMoreGame SaveMoreGame::parse(std::string_view text, bool* clean) {
    recordtext::Problems problems{Keys::savemoregame.name};
    SaveMoreGame record;
    if (clean) *clean = true;
    if (recordtext::isAbsent(text)) return record;
    nlohmann::json parsed = recordtext::parseObject(Keys::savemoregame.name, text);
    // parseObject logs a failure without counting it, and the loop below finds no members in a
    // null value.
    if (parsed.is_null()) ++problems.count;
    for (const auto& [name, value] : parsed.items()) {
        if (name != kMember) {
            problems.unknown(name);
            continue;
        }
        if (!value.is_array()) {
            problems.wrongType(name, value, "a list of integers");
            continue;
        }
        // Entries are judged one by one, keeping order and duplicates: [3, "x", 7] gives 3 and 7,
        // with one problem counted.
        for (const auto& entry : value) {
            if (recordtext::isInt32(entry))
                record.indexClicked.push_back(entry.get<std::int32_t>());
            else
                problems.wrongType("indexClicked[]", entry, "a 32-bit integer");
        }
    }
    if (clean) *clean = problems.count == 0;
    return record;
}

std::string SaveMoreGame::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out[std::string(kMember)] = indexClicked;
    return out.dump();
}

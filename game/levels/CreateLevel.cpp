/*
 * Converts the level table between JSON text and CreateLevel. Parsing checks nesting depth first,
 * then syntax, then the shape of each member, and the first failure discards the partly filled
 * table and reports one reason. Missing members keep their defaults and unknown ones are only
 * logged. Writing builds the same shape with a fixed member order.
 */
#include "game/levels/CreateLevel.h"

#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/log/Debug.h"

using nlohmann::ordered_json;

namespace {

// Returns false only for a value that is present but unusable. A missing key returns true and
// leaves out untouched, so the caller's default survives.
bool readInt(const ordered_json& node, const char* key, int& out) {
    auto it = node.find(key);
    if (it == node.end()) return true;
    if (!it->is_number_integer()) return false;
    // The library keeps unsigned and signed integers apart, so each is compared in its own type
    // before narrowing: 3000000000 is refused instead of wrapping to a negative int.
    if (it->is_number_unsigned() ? it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                                 : (it->get<std::int64_t>() < INT_MIN || it->get<std::int64_t>() > INT_MAX))
        return false;
    out = static_cast<int>(it->get<std::int64_t>());
    return true;
}

std::string trimmed(std::string_view text) {
    const char* blank = " \t\r\n";
    auto first = text.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(blank);
    // For two spaces followed by [] and a newline, first is 2 and last is 3, so two characters are
    // kept.
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

// Needed apart from parse, which refuses an array at the root. Only outer blanks are dropped, so
// brackets with a space between them do not match.
bool CreateLevel::isNoTable(std::string_view text) {
    std::string t = trimmed(text);
    return t.empty() || t == "[]";
}

std::optional<CreateLevel> CreateLevel::parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<CreateLevel> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Bounded first: copying or destroying a deeply nested tree recurses.
    if (!engine::withinJsonDepth(text)) return fail("nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels");
    // The final false turns exceptions off; bad syntax yields a discarded value, which the next
    // line tests.
    ordered_json root = ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return fail("not valid JSON");
    if (!root.is_object()) return fail("a level table must be a JSON object");
    CreateLevel table;
    // Named but not refused: a server may add a member this build does not know.
    for (const auto& [key, value] : root.items())
        if (key != "version" && key != "info") engine::Debug::logError("level table: unknown field \"" + key + "\" (ignored)");
    if (auto it = root.find("version"); it != root.end()) {
        if (!it->is_string()) return fail("\"version\" must be a string");
        table.version = it->get<std::string>();
    }
    if (auto it = root.find("info"); it != root.end()) {
        if (!it->is_array()) return fail("\"info\" must be an array");
        for (const ordered_json& e : *it) {
            InfoCreateLevel entry;
            // The size of table.info is the zero-based index of the entry being read, because an
            // entry is appended only after it passes. An entry holding just "prefab" 3 is accepted
            // with level 0.
            if (!e.is_object() || !readInt(e, "level", entry.level) || !readInt(e, "prefab", entry.prefab))
                return fail("info entry " + std::to_string(table.info.size()) +
                            " must be an object with integer \"level\" and \"prefab\"");
            for (const auto& [key, value] : e.items())
                if (key != "level" && key != "prefab")
                    engine::Debug::logError("level table: info entry " + std::to_string(table.info.size()) +
                                            ": unknown field \"" + key + "\" (ignored)");
            table.info.push_back(entry);
        }
    }
    return table;
}

std::string CreateLevel::toJson() const {
    ordered_json root;
    root["version"] = version;
    // Created as an array explicitly so that a table without entries writes [] rather than null,
    // which parse would refuse.
    root["info"] = ordered_json::array();
    for (const InfoCreateLevel& e : info) {
        ordered_json entry;
        entry["level"] = e.level;
        entry["prefab"] = e.prefab;
        root["info"].push_back(std::move(entry));
    }
    return root.dump();
}

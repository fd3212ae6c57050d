/*
 * Guards the way from stored text to a JSON object for the record readers, and reports what they
 * cannot use. A reader first asks whether the text stands for no record, then parses it, then
 * passes each member it rejects to Problems. A failed parse is logged here but not counted, so the
 * reader adds it to the count itself.
 */
#include "game/persistence/RecordText.h"

#include <fmt/format.h>

#include "engine/log/Debug.h"

namespace recordtext {
namespace {

// The records are flat; anything deeper is not one of ours, and a deep tree would cost stack
// to copy and free.
constexpr int kMaxDepth = 16;

// Scans the raw text before any tree is built. Brackets inside strings do not count, and a
// backslash shields the next character, so an escaped quote does not end the string. The sixteenth
// nested bracket is accepted and the seventeenth stops the scan.
bool tooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

bool isAbsent(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return true;
    auto last = text.find_last_not_of(" \t\r\n");
    // Only blanks around the brackets are trimmed: " [] " is absent, but "[ ]" is not and goes on
    // to parseObject, which logs it as no object.
    return text.substr(first, last - first + 1) == "[]";
}

nlohmann::json parseObject(std::string_view record, std::string_view text) {
    if (tooDeep(text)) {
        engine::Debug::logError(fmt::format("settings: the {} record is nested more than {} levels deep; using its "
                                            "defaults",
                                            record, kMaxDepth));
        return nullptr;
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the next check catches.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        engine::Debug::logError(fmt::format("settings: the {} record is not valid JSON; using its defaults", record));
        return nullptr;
    }
    if (!parsed.is_object()) {
        engine::Debug::logError(fmt::format("settings: the {} record is not a JSON object; using its defaults", record));
        return nullptr;
    }
    return parsed;
}

void Problems::wrongType(std::string_view member, const nlohmann::json& value, std::string_view expected) {
    ++count;
    // The value is cut to 40 bytes so that a large one cannot flood the log.
    engine::Debug::logError(fmt::format("settings: {}.{} is {} ({}), not {}; using its default", record, member,
                                        value.type_name(), value.dump().substr(0, 40), expected));
}

void Problems::unknown(std::string_view member) {
    ++count;
    engine::Debug::logError(fmt::format("settings: {} has no member \"{}\"; ignored", record, member));
}

} // namespace recordtext

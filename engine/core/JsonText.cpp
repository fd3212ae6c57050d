/*
 * Text passes a size check, then a flat bracket scan, and only then reaches the parser, so depth
 * is bounded before any tree is built. File reading loads the whole content and hands it to the
 * same path, with the file path as the source name in messages. Refusals come back as nullopt, and
 * the message is written only if the caller passed an error pointer.
 */
#include "engine/core/JsonText.h"

#include <algorithm>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

/// The nesting depth of the text, counting only brackets outside strings; stops past `limit`.
int nesting(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // With limit 2, "[[[[" returns 3 at the third bracket; callers only compare the result
            // with the limit.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

bool withinJsonDepth(std::string_view text, int maxDepth) { return nesting(text, maxDepth) <= maxDepth; }

std::optional<nlohmann::json> parseJson(std::string_view text, const std::string& source, std::string* error,
                                        int maxDepth) {
    auto fail = [&](const std::string& problem) -> std::optional<nlohmann::json> {
        if (error) *error = source + ": " + problem;
        return std::nullopt;
    };
    // The shift turns bytes into the MB figure shown: 64u << 20 prints as 64.
    if (text.size() > kMaxJsonBytes) return fail("larger than " + std::to_string(kMaxJsonBytes >> 20) + " MB");
    if (nesting(text, maxDepth) > maxDepth)
        return fail("nested deeper than " + std::to_string(maxDepth) + " levels");
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("not valid JSON: ") + e.what());
    }
}

std::optional<nlohmann::json> readJsonFile(const std::string& path, std::string* error, int maxDepth) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open the file";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseJson(ss.str(), path, error, maxDepth);
}

std::string unknownKey(const nlohmann::json& object, std::initializer_list<const char*> known) {
    if (!object.is_object()) return "";
    // Members iterate in sorted key order, so with nothing known, {"b":1,"a":2} yields "a".
    for (const auto& [key, value] : object.items())
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) return key;
    return "";
}

} // namespace engine

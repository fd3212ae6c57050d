#pragma once
// Parsing for every JSON file the game reads: nesting is bounded before the parser runs (a deep
// tree would overflow the stack when copied or destroyed), and no fault of the text — syntax, a
// number past the double range, bad UTF-8 — escapes as an exception. Include only in .cpp files.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Deepest nesting of arrays and objects any content file may use.
inline constexpr int kMaxJsonDepth = 64;
/// Largest content file read (bytes).
inline constexpr std::size_t kMaxJsonBytes = 64u << 20;

/// False when arrays and objects nest deeper than `maxDepth` (brackets inside strings aside).
bool withinJsonDepth(std::string_view text, int maxDepth = kMaxJsonDepth);
/// The parsed text, or nullopt and `error` = "<source>: <problem>".
std::optional<nlohmann::json> parseJson(std::string_view text, const std::string& source, std::string* error,
                                        int maxDepth = kMaxJsonDepth);
/// The first member of `object` whose name is not in `known`; "" when there is none (or when
/// `object` is not an object). Readers name it in their refusal.
std::string unknownKey(const nlohmann::json& object, std::initializer_list<const char*> known);

/// Reads and parses the file at `path` (named in errors as given).
std::optional<nlohmann::json> readJsonFile(const std::string& path, std::string* error, int maxDepth = kMaxJsonDepth);

} // namespace engine

#pragma once
// Shared rules of the stored JSON records: which texts stand for "no record", and reading one
// member with a log line that names the record and member when its value has the wrong type.
#include <cstdint>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

namespace recordtext {

/// Empty (or all-blank) text and "[]" stand for a record that was never saved.
bool isAbsent(std::string_view text);

/// The JSON object in `text`, or a null value after logging why `record` falls back to its
/// defaults (not JSON, nested too deep, or not an object).
nlohmann::json parseObject(std::string_view record, std::string_view text);

/// Logs what a record's reader could not use, naming the record and member, and counts it.
struct Problems {
    std::string_view record;
    int count = 0;
    void wrongType(std::string_view member, const nlohmann::json& value, std::string_view expected);
    void unknown(std::string_view member);
};

inline bool isInt32(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        return i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

} // namespace recordtext

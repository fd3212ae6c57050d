#pragma once
// The more-games record, stored as JSON under Keys::savemoregame: the `index` values of the
// more-games entries marked as opened.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SaveMoreGame {
    std::vector<std::int32_t> indexClicked;

    /// The record in `text`, parsed like SaveData::parse: absent for "" and "[]", defaults with
    /// one log line when it does not parse; entries that are not 32-bit integers are dropped
    /// with a log line.
    /// `clean` (when given) says whether every part of a present record was understood.
    static SaveMoreGame parse(std::string_view text, bool* clean = nullptr);
    std::string toJson() const;

    bool operator==(const SaveMoreGame&) const = default;
};

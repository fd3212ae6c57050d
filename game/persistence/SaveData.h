#pragma once
// The player's option record, stored as JSON under Keys::savedata: one member per field, named
// and ordered as below. Fields no behaviour reads are carried unchanged.
#include <cstdint>
#include <string>
#include <string_view>

struct SaveData {
    bool offmusic = false;
    bool offsound = false;
    bool onVibra = true;
    bool rated = false;
    bool tut1 = false;
    bool tut2 = false;
    bool tut3 = false;
    bool showHintHand = false;
    bool showBlood = true;
    std::int32_t currentLevel = 0;
    /// Process starts so far; saturates at the 32-bit limit.
    std::int32_t session = 0;
    std::int32_t hightestLevel = 0;
    std::int32_t countVideoForRemoveAds = 0;

    /// The record in `text`. Empty text or "[]" means no record (defaults, no log line). Text
    /// that is not a JSON object gives the defaults with one log line; a member of the wrong
    /// type keeps that field's default, and an unknown member is ignored, each with a log line.
    /// `clean` (when given) says whether every part of a present record was understood.
    static SaveData parse(std::string_view text, bool* clean = nullptr);
    std::string toJson() const;

    bool operator==(const SaveData&) const = default;
};

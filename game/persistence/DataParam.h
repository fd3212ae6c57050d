#pragma once
// Process-wide data shared by the data controller, the ad placement rules and the level loader;
// static fields only, never saved. (The level-table state lives in LevelTable.)
#include <chrono>
#include <string>

#include "game/persistence/Keys.h"

class DataParam {
public:
    using Clock = std::chrono::steady_clock;

    /// Store keys of the two records.
    static inline const std::string& SAVEDATA = Keys::savedata.name;
    static inline const std::string& SAVEMOREGAME = Keys::savemoregame.name;

    /// Interstitials displayed since the process started (saturating).
    static inline int countShowInter = 0;
    /// Rewarded videos completed since the process started (saturating).
    static inline int countShowVideo = 0;
    /// Minimum seconds between interstitials, from remote configuration.
    static inline float timeDelayShowAds = 0.0f;
    /// Latest interstitial request and start of the current interval, on a monotonic clock so
    /// that a change of the wall clock cannot open or close the interval.
    static inline Clock::time_point lastShowInter{};
    static inline Clock::time_point beginShowInter{};

    /// One more interstitial shown / rewarded video paid, stopping at the 32-bit limit.
    static void countInter();
    static void countVideo();

    /// Back to the start-of-process values.
    static void reset();
};

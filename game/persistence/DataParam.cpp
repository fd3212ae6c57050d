/*
 * Counts shown ads without overflowing and puts the ad counters, interval and time marks back to
 * their starting values.
 */
#include "game/persistence/DataParam.h"

#include "engine/core/Saturate.h"

void DataParam::countInter() { countShowInter = engine::saturatingAdd(countShowInter, 1); }

void DataParam::countVideo() { countShowVideo = engine::saturatingAdd(countShowVideo, 1); }

void DataParam::reset() {
    countShowInter = countShowVideo = 0;
    timeDelayShowAds = 0.0f;
    lastShowInter = beginShowInter = Clock::time_point{};
}

/*
 * Pins the exact names and fallback values under which the game stores its settings. A changed
 * name would make existing saves unreadable, and a changed fallback would alter what a new player
 * starts with.
 */
#include <gtest/gtest.h>

#include "game/persistence/Keys.h"

namespace {

TEST(KeysTest, BuiltKeysJoinTheNameAndTheFixedPartWithNothingBetween) {
    struct Case {
        IntKey key;
        const char* name;
        int fallback;
    };
    // Some fallbacks are fixed, such as 2 for vehicles and 4 for characters, while videoUnlock and
    // skipvs take theirs from the caller. For skipvs the argument changes only the fallback: 140
    // does not appear in the name.
    const Case cases[] = {
        {Keys::BESTSCORE(0), "0BESTSCORE", 0},
        {Keys::BESTSCORE(12), "12BESTSCORE", 0},
        {Keys::BESTSCORE(-1), "-1BESTSCORE", 0},
        {Keys::Level(3), "Level3", 0},
        {Keys::unlocked("SIMPLE STAIRS"), "SIMPLE STAIRSunlocked", 0},
        {Keys::Avatar(7), "Avatar7", 0},
        {Keys::vehicleVideoNum("BIKE"), "BIKE_videoNum", 2},
        {Keys::characterVideoNum("NINJA"), "NINJA_videoNum", 4},
        {Keys::currentVideoNum("NINJA"), "NINJA_currentVideoNum", 0},
        {Keys::videoUnlock("LEDGE TOWER", 5), "LEDGE TOWER_videoUnlock", 5},
        {Keys::currentVideoUnlock("LEDGE TOWER"), "LEDGE TOWER_currentVideoUnlock", 0},
        {Keys::VideoRW(1), "VideoRW1", 0},
        {Keys::VideoRWNumber(5), "VideoRW5Number", 0},
        {Keys::dailyClaimed("DAY3"), "DAY3", 0},
        {Keys::skipvs(140), "skipvs", 140},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.key.name, c.name);
        EXPECT_EQ(c.key.fallback, c.fallback) << c.name;
    }
}

TEST(KeysTest, KeysWithNamedDefaults) {
    EXPECT_EQ(Keys::time.fallback, 300);
    EXPECT_EQ(Keys::TimeCDSpin.fallback, 3600);
    EXPECT_EQ(Keys::VideoMainMenuCount.fallback, 10);
    EXPECT_EQ(Keys::COIN.fallback, 0);
    EXPECT_EQ(Keys::CurrentChar.fallback, "");
}

} // namespace

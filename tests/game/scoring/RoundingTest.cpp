/*
 * Checks the helpers that turn fractions into whole numbers and short texts against small tables.
 */
#include <gtest/gtest.h>

#include "game/scoring/Rounding.h"

using namespace scoring;

TEST(RoundingTest, NearestEvenAndTruncate) {
    struct Case {
        double in;
        int nearest, truncated;
    } cases[] = {{2.5, 2, 2}, {3.5, 4, 3}, {7.5, 8, 7}, {-2.5, -2, -2}, {4.4999, 4, 4}, {9.9, 10, 9}, {-1.7, -2, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(nearestEven(c.in), c.nearest) << c.in;
        EXPECT_EQ(truncate(c.in), c.truncated) << c.in;
    }
}

TEST(RoundingTest, AirTimeTextsUseTwoDecimalsHalvesToEven) {
    // 0.125 and 0.375 are exact in binary and so true ties: 12.5 hundredths go down to 12, 37.5 up
    // to 38.
    struct Case {
        float in;
        const char* text;
    } cases[] = {{0.125f, "0.12"}, {0.375f, "0.38"}, {2.35f, "2.35"}, {3.0f, "3"}, {0.0f, "0"}, {12.999f, "13"}};
    for (const Case& c : cases) EXPECT_EQ(shortestFloat(roundTo2Decimals(c.in)), c.text) << c.in;
}

/*
 * Checks typed access to saved values by key: defaults, seeding, rows of the wrong type, and
 * integer arithmetic that stops at the int32 limits. Tests write and read through Saved, then call
 * saved() for a second view and compare the raw rows there by their string names. The wrong-type
 * test goes the other way, planting raw rows in the store and reopening it before reading through
 * Saved.
 */
#include <gtest/gtest.h>

#include "engine/core/Saturate.h"
#include "engine/log/Debug.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "PersistenceFixture.h"

namespace {

using engine::kInt32Max;
using engine::kInt32Min;

struct SavedTest : PersistenceFixture {};

TEST_F(SavedTest, AFreshStoreReadsEveryDefault) {
    EXPECT_EQ(Saved::get(Keys::COIN), 0);
    EXPECT_EQ(Saved::get(Keys::time), 300);
    EXPECT_EQ(Saved::get(Keys::TimeCDSpin), 3600);
    EXPECT_EQ(Saved::get(Keys::CurrentChar), "");
    EXPECT_FALSE(Saved::flag(Keys::unlocked("SIMPLE STAIRS")));
    EXPECT_FALSE(Saved::has(Keys::COIN));
}

TEST_F(SavedTest, SeededDefaultIsWrittenBackOnFirstRead) {
    EXPECT_EQ(Saved::getOrSeed(Keys::vehicleVideoNum("BIKE")), 2);
    EXPECT_EQ(Saved::getOrSeed(Keys::characterVideoNum("NINJA")), 4);
    // The stored 1 differs from the seed of 4, so the next read shows which of the two wins.
    Saved::set(Keys::characterVideoNum("ROBOT"), 1);
    EXPECT_EQ(Saved::getOrSeed(Keys::characterVideoNum("ROBOT")), 1) << "a stored value is not reseeded";
    auto other = saved();
    EXPECT_EQ(other->GetInt("BIKE_videoNum", -1), 2);
    EXPECT_EQ(other->GetInt("NINJA_videoNum", -1), 4);
}

TEST_F(SavedTest, AValueOfTheWrongTypeReadsAsTheDefaultAndIsKeptWhenReplaced) {
    store->SetString("COIN", "1044");
    store->SetFloat("CurrentChar", 2.5f);
    store->Save();
    reopen();
    // Capture starts after the reopen, so the count below covers just these reads. COIN is read
    // twice to show that the second read adds no line.
    engine::LogCapture log;
    EXPECT_EQ(Saved::get(Keys::COIN), 0);
    EXPECT_EQ(Saved::get(Keys::COIN), 0);
    EXPECT_EQ(Saved::get(Keys::CurrentChar), "");
    EXPECT_EQ(log.count("key \"COIN\" holds a string, not an int"), 1) << "one line per key, not per read";
    EXPECT_TRUE(log.contains("key \"CurrentChar\" holds a float"));

    Saved::set(Keys::COIN, 44);
    Saved::save();
    auto other = saved();
    EXPECT_EQ(other->GetInt("COIN"), 44);
    EXPECT_EQ(other->GetString("COIN.kept"), "1044") << "the player's old row survives";
    EXPECT_TRUE(log.contains("kept under \"COIN.kept\""));
}

TEST_F(SavedTest, AddSaturatesAtBothLimits) {
    struct Case {
        std::int32_t start;
        std::int64_t delta;
        std::int32_t expected;
    };
    // The first row overshoots: 2147483600 + 500 is 2147484100, 453 above the limit. The deltas of
    // 2^40 do not fit in 32 bits, so the sum has to be formed in a wider type before it is
    // clamped.
    const Case cases[] = {
        {2147483600, 500, kInt32Max},
        {kInt32Max, 1, kInt32Max},
        {-2147483600, -500, kInt32Min},
        {kInt32Min, -1, kInt32Min},
        {10, -3, 7},
        {0, std::int64_t{1} << 40, kInt32Max},
        {5, -(std::int64_t{1} << 40), kInt32Min},
    };
    for (const auto& c : cases) {
        Saved::set(Keys::MagnetNum, c.start);
        EXPECT_EQ(Saved::add(Keys::MagnetNum, c.delta), c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ(engine::saturatingAdd(c.start, c.delta), c.expected);
    }
    Saved::save();
    // Each case overwrites the same key, so the store ends with the last row's result, kInt32Min.
    EXPECT_EQ(saved()->GetInt("MagnetNum"), std::end(cases)[-1].expected);
}

TEST_F(SavedTest, FloatToIntConversionsSaturate) {
    EXPECT_EQ(engine::saturatingTruncate(1e30), kInt32Max);
    EXPECT_EQ(engine::saturatingTruncate(-1e30), kInt32Min);
    EXPECT_EQ(engine::saturatingTruncate(std::nan("")), 0);
    // Truncation goes toward zero, where a floor would give -3. Rounding sends the tie 2.5 to the
    // even 2, and 2147483647.6 would round to one past the limit.
    EXPECT_EQ(engine::saturatingTruncate(-2.7), -2);
    EXPECT_EQ(engine::saturatingRound(2.5), 2);
    EXPECT_EQ(engine::saturatingRound(2147483647.6), kInt32Max);
}

} // namespace

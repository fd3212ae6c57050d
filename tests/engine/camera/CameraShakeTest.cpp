/*
 * Replays shakes with fixed seeds and time steps to check that they repeat, fade, end on time and
 * overlap. The run helper starts one 0.6 s shake and collects the offset that advance returns each
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/CameraShake.h"

using namespace engine;

namespace {

std::vector<Vector2> run(std::uint64_t seed, float dt, int frames) {
    CameraShake s(seed);
    s.start(0.6f, 1.0f);
    std::vector<Vector2> out;
    for (int i = 0; i < frames; ++i) out.push_back(s.advance(dt));
    return out;
}

TEST(CameraShakeTest, SameSeedSameShakeAndItDiesDownToNothing) {
    auto one = run(7, 1.0f / 60, 40), two = run(7, 1.0f / 60, 40), other = run(8, 1.0f / 60, 40);
    EXPECT_EQ(one, two);
    EXPECT_NE(one, other);
    EXPECT_EQ(one.back(), Vector2{}) << "over after 0.6 s";

    // The envelope decays: the second half moves far less than the first.
    float early = 0, late = 0;
    // Entry i is the offset after i + 1 steps, so the two windows end at 0.2 s and 0.6 s.
    for (int i = 0; i < 12; ++i) early = std::max(early, one[static_cast<size_t>(i)].magnitude());
    for (int i = 24; i < 36; ++i) late = std::max(late, one[static_cast<size_t>(i)].magnitude());
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(late, early * 0.4f);
}

TEST(CameraShakeTest, OverlappingShakesAddUpAndInvalidOnesAreIgnored) {
    CameraShake s;
    s.start(0, 1);
    s.start(1, -2);
    EXPECT_FALSE(s.active());
    s.start(0.2f, 0.5f);
    s.start(0.5f, 0.5f);
    s.advance(0.25f);
    EXPECT_TRUE(s.active()) << "the longer one still runs";
    // 0.25 + 0.25 is exactly 0.5 in floats, so a shake counts as over on reaching its duration.
    s.advance(0.25f);
    EXPECT_FALSE(s.active());
}

} // namespace

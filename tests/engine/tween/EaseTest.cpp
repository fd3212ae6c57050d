/*
 * Compares the easing functions with a table of expected shapes and checks that curve names
 * convert both ways. A table row holds the value halfway through and says whether the curve leaves
 * the range 0 to 1 or ever turns back. The test samples each curve a thousandth at a time and
 * derives the same facts from the samples. The table and allEases() must list the same number of
 * curves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct Curve {
    Ease ease;
    float atHalf;    // reference value of the textbook curve at t = 0.5
    bool dipsBelow;  // goes under 0 on the way
    bool overshoots; // goes over 1 on the way
    // True if the curve never falls from one sample to the next. The bounce curves stay within 0
    // to 1 and still fail this.
    bool monotonic;
};

// In and out versions mirror each other, so their halfway values add up to 1: InQuart gives 0.5^4
// = 0.0625 and OutQuart 0.9375. The in-out versions pass through 0.5.
constexpr Curve kCurves[] = {
    {Ease::Linear, 0.5f, false, false, true},
    {Ease::InQuad, 0.25f, false, false, true},
    {Ease::OutQuad, 0.75f, false, false, true},
    {Ease::InOutQuad, 0.5f, false, false, true},
    {Ease::InCubic, 0.125f, false, false, true},
    {Ease::OutCubic, 0.875f, false, false, true},
    {Ease::InOutCubic, 0.5f, false, false, true},
    {Ease::InQuart, 0.0625f, false, false, true},
    {Ease::OutQuart, 0.9375f, false, false, true},
    {Ease::InOutQuart, 0.5f, false, false, true},
    {Ease::InBack, -0.0876975f, true, false, false},
    {Ease::OutBack, 1.0876975f, false, true, false},
    {Ease::InOutBack, 0.5f, true, true, false},
    {Ease::InElastic, -0.015625f, true, false, false},
    {Ease::OutElastic, 1.015625f, false, true, false},
    {Ease::InOutElastic, 0.5f, true, true, false},
    {Ease::InBounce, 0.234375f, false, false, false},
    {Ease::OutBounce, 0.765625f, false, false, false},
    {Ease::InOutBounce, 0.5f, false, false, false},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndOvershootsOnlyWhereExpected) {
    ASSERT_EQ(std::size(kCurves), allEases().size()) << "a curve is missing from the table";
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(easeName(c.ease));
        EXPECT_EQ(ease(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(ease(c.ease, 1.0f), 1.0f);
        // Clamping applies to progress, not to the result; back and elastic curves may still leave
        // 0 to 1 in between.
        EXPECT_EQ(ease(c.ease, -0.5f), 0.0f) << "progress is clamped";
        EXPECT_EQ(ease(c.ease, 1.5f), 1.0f);
        EXPECT_NEAR(ease(c.ease, 0.5f), c.atHalf, 1e-5f);

        // Starting at 0 stands for the value at t = 0; the loop then covers 0.001 to 0.999, and
        // the ends are checked exactly above.
        float lo = 0, hi = 0, prev = 0;
        bool rising = true;
        for (int i = 1; i < 1000; ++i) {
            float v = ease(c.ease, i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            rising = rising && v >= prev;
            prev = v;
        }
        // The margin of 0.01 keeps rounding noise from counting as a dip.
        EXPECT_EQ(lo < -0.01f, c.dipsBelow) << "lowest " << lo;
        EXPECT_EQ(hi > 1.01f, c.overshoots) << "highest " << hi;
        EXPECT_GE(lo, -0.5f);
        EXPECT_LE(hi, 1.5f);
        EXPECT_EQ(rising, c.monotonic);
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
    for (Ease e : allEases()) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(parseEase(easeName(e), parsed)) << easeName(e);
        EXPECT_EQ(parsed, e);
    }
    Ease e = Ease::OutQuad;
    // Names match regardless of case.
    EXPECT_TRUE(parseEase("OUTBACK", e));
    EXPECT_EQ(e, Ease::OutBack);
    EXPECT_FALSE(parseEase("wobbly", e));
    EXPECT_EQ(e, Ease::OutBack) << "a failed parse leaves the value alone";
}

} // namespace

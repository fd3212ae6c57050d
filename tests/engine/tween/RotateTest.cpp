/*
 * Checks that rotation tweens travel the right way and the right distance, not only that they end
 * at the right angle. An angle read from a rotation cannot tell 37 degrees from 1477, so the main
 * test adds up the small turn made in each frame. A second test covers world rotation beneath a
 * turned parent.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(RotateTest, WholeWayTurnsPast360AndShortestWayTakesTheNearSide) {
    struct Case {
        RotateMode mode;
        // FastBeyond360 travels the plain difference, so 37 to 7200 turns 7163 degrees and ends at
        // 0, as 7200 is 20 whole turns. Fast takes the short side: 350 to 10 is +20, and 10 to 350
        // is -20.
        float from, to;
        float turned;  // signed degrees travelled
        float endAngle;
    } cases[] = {
        {RotateMode::FastBeyond360, 0, 1440 + 37, 1477, 37},
        {RotateMode::FastBeyond360, 37, 7200, 7163, 0},
        {RotateMode::FastBeyond360, 10, 350, 340, -10},
        {RotateMode::Fast, 350, 10, 20, 10},
        {RotateMode::Fast, 10, 350, -20, -10},
        {RotateMode::Fast, 0, 1440 + 37, 37, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mode == RotateMode::Fast ? "fast " : "beyond 360 ") << c.from << " -> "
                                        << c.to);
        Statics::resetAll();
        World world;
        Transform& wheel = world.createGameObject("wheel")->transform();
        wheel.setLocalEulerAngles({0, 0, c.from});
        bool done = false;
        Tween::rotateLocal(wheel, {0, 0, c.to}, 6, c.mode).ease(Ease::InOutQuad).onComplete([&] { done = true; });

        // Unwrap the angle frame by frame: each frame turns well under half a turn.
        float travelled = 0, prev = wheel.localRotation().zAngle();
        bool monotonic = true;
        // 360 frames match the 6 s duration, so a tween that runs late leaves done false.
        for (int f = 0; f < 6 * 60 && !done; ++f) {
            world.frame(kFrame);
            float now = wheel.localRotation().zAngle();
            // The signed short difference stays correct across the wrap from 180 to -180.
            // InOutQuad peaks at twice the average speed, which for 7163 degrees in 360 frames is
            // about 40 degrees per frame, below the limit of 90.
            float step = Mathf::deltaAngle(prev, now);
            ASSERT_LT(std::fabs(step), 90.0f) << "sampling too coarse to unwrap";
            // A negative product means this frame turned against the expected direction; the small
            // allowance covers rounding.
            if (step * c.turned < -1e-4f) monotonic = false;
            travelled += step;
            prev = now;
        }
        EXPECT_TRUE(done) << "ends at its duration";
        EXPECT_TRUE(monotonic) << "never turns back";
        EXPECT_NEAR(travelled, c.turned, 0.05f);
        // Compared as a difference of angles, so 350 and -10 count as equal.
        EXPECT_NEAR(Mathf::deltaAngle(c.endAngle, wheel.localRotation().zAngle()), 0, 1e-3f);
        EXPECT_NEAR(wheel.localEulerAngles().x, 0, 1e-4f);
    }
}

TEST(RotateTest, WorldRotationUnderATurnedParentEndsAtTheWorldAngle) {
    Statics::resetAll();
    World world;
    Transform& parent = world.createGameObject("parent")->transform();
    parent.setEulerAngles({0, 0, 30});
    Transform& child = world.createGameObject("child", &parent)->transform();
    Tween::rotate(child, {0, 0, 100}, 0.5f);
    for (int f = 0; f < 30; ++f) world.frame(kFrame);
    EXPECT_NEAR(child.rotation().zAngle(), 100, 1e-3f);
    // The parent contributes 30 of the 100 world degrees, which leaves 70 for the child.
    EXPECT_NEAR(child.localRotation().zAngle(), 70, 1e-3f);
}

} // namespace

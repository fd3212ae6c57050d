// Slow motion on bone breaks: the slow phase lasts one quiet period of real time after the last
// break, and a pause keeps the time scale where the HUD put it.
#include <gtest/gtest.h>

#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/SlowMotionManager.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using namespace ragdolltest;
using engine::Time;

namespace {

// Triggers slow motion by hand and measures it against the real-time clock, since game time is
// itself slowed. SetUp sets a period of 1 real second, a slow scale of 0.25 and a normal scale of
// 1, then runs a frame. The tests call _SlowOnHit in place of a bone break and step frames to see
// the effect.
struct SlowMotionTest : RagdollFixture {
    void SetUp() override {
        RagdollFixture::SetUp();
        slow = world->createGameObject("SlowMotion")->addComponent<SlowMotionManager>();
        slow->realtimeCDOnHit = 1;
        slow->timeSacleOnHit = 0.25f;
        slow->timeScale = 1;
        frames(1);
    }
    SlowMotionManager* slow = nullptr;
};

} // namespace

TEST_F(SlowMotionTest, TwoBreaksATenthApartKeepTimeSlowForTwoRealSeconds) {
    float begin = Time::realtimeSinceStartup();
    slow->_SlowOnHit();
    frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    // The step shrinks with the scale: 0.02 * 0.25 = 0.005.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.005f) << "still 50 physics steps per real second";
    seconds(0.1f);
    slow->_SlowOnHit();
    EXPECT_EQ(slow->countSlowOnHit, 2);
    while (Time::realtimeSinceStartup() - begin < 1.9f) frames(1);
    // The second break adds a whole period instead of extending the first to about 1.1 s, so the
    // end is bracketed between 1.9 and 2.1 s.
    EXPECT_TRUE(slow->slowOnHit) << "the break after 0.1 s restarted the period once";
    while (Time::realtimeSinceStartup() - begin < 2.1f) frames(1);
    EXPECT_FALSE(slow->slowOnHit);
    EXPECT_EQ(slow->countSlowOnHit, 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(SlowMotionTest, ASingleBreakSlowsForOnePeriod) {
    float begin = Time::realtimeSinceStartup();
    slow->_SlowOnHit();
    while (Time::realtimeSinceStartup() - begin < 0.95f) frames(1);
    EXPECT_TRUE(slow->slowOnHit);
    while (Time::realtimeSinceStartup() - begin < 1.05f) frames(1);
    EXPECT_FALSE(slow->slowOnHit);
}

TEST_F(SlowMotionTest, APauseDefersTheChangeButTheBreakStillCounts) {
    BadLogic::pause = true;
    Time::setTimeScale(0);  // the end-of-attempt screen froze the world
    slow->_SlowOnHit();
    frames(5);
    EXPECT_EQ(slow->countSlowOnHit, 1);
    EXPECT_TRUE(slow->slowOnHit);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // No new break follows: lifting the pause is enough for the next frame to apply the slow
    // scale.
    BadLogic::pause = false;
    frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
}

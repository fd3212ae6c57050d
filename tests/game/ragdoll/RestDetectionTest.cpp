// The end of an attempt: 3.4 s of game time below 1 unit/s after the launch, restarted by any
// movement, stretched by slow motion, and a reset instead of an end when nothing scored.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "game/ragdoll/BadLogic.h"
#include "tests/game/ragdoll/ControllerRig.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using namespace ragdolltest;
using engine::Time;

namespace {

// A body that can rest perfectly still: one round root, no limbs.
constexpr const char* kBlock = R"({"name": "Block", "layer": "Player", "components": [
    {"type": "Rigidbody2D", "mass": 1, "freezeRotation": true},
    {"type": "CircleCollider2D", "radius": 0.3, "friction": 1},
    {"type": "PlayerMovement"}]})";

struct RestTest : RagdollFixture {
    void SetUp() override {
        RagdollFixture::SetUp();
        block = engine::Template::fromText(kBlock, "block");
        addHud();
        countdown = world->createGameObject("Countdown")->addComponent<engine::Text>();
        gui->txtCountdown = countdown;
        floor();
        RigPose pose{block, {0, 0.31f}};
        control = rigController(*world, {pose}, pose);
        gui->ControlManager = control;
        frames(1);
    }
    /// Presses and lets go at once: a launch with no force, the body stays where it is.
    void launch() {
        control->OnStartPress();
        control->OnFinishPress();
        body = control->playerMovement;
        launchedAt = Time::time();
    }
    /// Frames until the body stops checking; the game time that took.
    double untilEnd(float maxSeconds = 20) {
        while (body && body->checking && Time::time() - launchedAt < maxSeconds) frames(1);
        return Time::time() - launchedAt;
    }

    std::shared_ptr<engine::Template> block;
    engine::Text* countdown = nullptr;
    PlayerControlManager* control = nullptr;
    engine::Ref<PlayerMovement> body;
    double launchedAt = 0;
};

} // namespace

TEST_F(RestTest, ABodyAtRestEndsTheAttempt3Point4SecondsAfterLaunch) {
    score->SetScore(10);
    launch();
    for (auto [at, shown] : {std::pair{0.6f, "3"}, {1.6f, "2"}, {2.6f, "1"}}) {
        while (Time::time() - launchedAt < at) frames(1);
        EXPECT_TRUE(countdown->enabled());
        EXPECT_EQ(countdown->text(), shown) << at << " s after the launch";
    }
    EXPECT_TRUE(body->checking);
    EXPECT_NEAR(untilEnd(), 3.4, 1.5 * kFrame);
    EXPECT_FALSE(countdown->enabled());
    EXPECT_FALSE(BadLogic::playing);
    EXPECT_TRUE(BadLogic::pause) << "the end screen took over";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(body->dame);
}

TEST_F(RestTest, DamageStopsHalfASecondIntoTheRest) {
    launch();
    seconds(0.4f);
    EXPECT_TRUE(body->dame);
    seconds(0.2f);
    EXPECT_FALSE(body->dame) << "the countdown shows from 2.5 s left";
}

TEST_F(RestTest, MovingAtOneUnitPerSecondRestartsTheCountdown) {
    score->SetScore(10);
    launch();
    seconds(2);
    body->rg2d->setVelocity({3, 0});
    frames(1);
    EXPECT_FLOAT_EQ(body->timer, 3);
    EXPECT_TRUE(body->dame);
    double moved = Time::time() - launchedAt;
    double end = untilEnd();
    EXPECT_GT(end, moved + 3.4);
    EXPECT_LT(end, moved + 3.4 + 1) << "it slides to a stop within a second";
    EXPECT_FALSE(body->checking);
}

TEST_F(RestTest, SlowMotionStretchesTheRestInRealSeconds) {
    score->SetScore(10);
    Time::setTimeScale(0.5f);
    launch();
    float realStart = Time::realtimeSinceStartup();
    EXPECT_NEAR(untilEnd(), 3.4, 1.5 * kFrame) << "game time";
    EXPECT_NEAR(Time::realtimeSinceStartup() - realStart, 6.8, 3 * kFrame) << "real time";
}

TEST_F(RestTest, AnAttemptWithoutDamagePointsResetsInsteadOfEnding) {
    body = nullptr;
    launch();
    body->timerAir = 2;
    body->angleMove = 3;  // air time and flips do not count as damage
    engine::Ref<PlayerMovement> first = body;
    seconds(3.6f);
    EXPECT_FALSE(first) << "the reset destroyed the body";
    ASSERT_TRUE(control->playerMovement);
    EXPECT_FALSE(control->playerMovement->checking);
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(control->btnPlay->activeSelf());
}

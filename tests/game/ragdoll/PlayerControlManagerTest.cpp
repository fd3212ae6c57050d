// The attempt controller: the power bar's cycle and the charge it releases, pose cycling, the
// reduced mode's single pose, and a reset that lands in the frame of a release.
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameStatics.h"
#include "game/ragdoll/BadLogic.h"
#include "tests/game/ragdoll/ControllerRig.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using namespace ragdolltest;

namespace {

// Runs a real controller with real ragdoll templates. The start point at y = 20 keeps contacts
// from disturbing speeds and positions.
struct ControllerTest : RagdollFixture {
    static std::shared_ptr<engine::Template> pose(const char* name) {
        return engine::TemplateLibrary::get(std::string("ragdoll/") + name);
    }
    /// Three poses high in the air (no contacts), "sitting" as the reduced mode's pose.
    PlayerControlManager* controller() {
        // Order matters: the tests rely on 0 being standing, 1 crouching and 2 lying.
        std::vector<RigPose> poses = {{pose("standing"), {0, 20}}, {pose("crouching"), {0, 20}}, {pose("lying"), {0, 20}}};
        PlayerControlManager* c = rigController(*world, poses, {pose("sitting"), {0, 20}});
        frames(1);
        return c;
    }
    std::string ragdollName(const PlayerControlManager& c) { return c.playerMovement->gameObject().name; }
    // The visible charge, between 0 and 1, even while the value behind it runs past either end.
    float fill(const PlayerControlManager& c) { return c.progressBar->fillAmount(); }
};

} // namespace

TEST_F(ControllerTest, PowerBarFillsHoldsDrainsHoldsAndFillsAgain) {
    PlayerControlManager* c = controller();
    ASSERT_FALSE(c->pressing) << "the first ragdoll ends the constructed pressing state";
    c->OnStartPress();
    // Frame n is n/60 s into the hold; durationClick = 1. The phase flips on the frame the
    // value passes 1.15 (n = 70) and -0.15 (70 frames later).
    struct Sample {
        // Frames are counted from the press. After each flip the value restarts from the end it
        // reached: draining begins at 1 on frame 70, so frame 100 shows 1 - 30/60 = 0.5 and frame
        // 130 shows 0. It flips again at 140, and frame 170 is back at 0.5.
        int frame;
        float fill;
    } samples[] = {{15, 0.25f}, {30, 0.5f}, {60, 1}, {66, 1}, {70, 1}, {100, 0.5f},
                   {130, 0},    {136, 0},   {140, 0}, {170, 0.5f}, {200, 1}};
    int at = 0;
    for (const Sample& s : samples) {
        // Sample frames are absolute, so only the difference from the last sample is run.
        frames(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(fill(*c), s.fill, 0.02f) << "frame " << s.frame;
    }
    // Frame 200 lies in the second filling phase.
    EXPECT_TRUE(c->isUp);
}

TEST_F(ControllerTest, ReleaseAtFullThrowsWithRatioOneAndAtEmptyWithNoForce) {
    // Both releases fall in a hold, where the bar is clamped: 65/60 = 1.08 is held at 1, and 1 -
    // 65/60 = -0.08 is held at 0.
    for (int releaseFrame : {65, 135}) {
        SCOPED_TRACE(releaseFrame);
        world = std::make_unique<engine::World>();
        resetStatics();
        PlayerControlManager* c = controller();
        engine::LogCapture log;
        c->OnStartPress();
        EXPECT_TRUE(log.contains("Event click start"));
        frames(releaseFrame);
        c->OnFinishPress();
        PlayerMovement* body = c->playerMovement.get();
        bool full = releaseFrame == 65;
        EXPECT_FLOAT_EQ(body->ratio, full ? 1.0f : 0.0f);
        EXPECT_TRUE(BadLogic::playing);
        EXPECT_FALSE(c->btnPlay->activeSelf());
        EXPECT_TRUE(c->btnReset->activeSelf());
        // The release only queues the launch, so frames must run before the body's speed shows it.
        frames(2);
        float speed = body->rg2d->velocity().magnitude();
        if (full)
            EXPECT_GT(speed, 4) << "5500 N for one step";
        else
            EXPECT_LT(speed, 1) << "only gravity acts";
    }
}

// Steps 0 → 2 → 0 → 1. The index changes at once, but the body is checked only after a frame, when
// the old one has been replaced.
TEST_F(ControllerTest, PoseArrowsWrapBothWaysAndShowOnlyTheirMarker) {
    PlayerControlManager* c = controller();
    EXPECT_EQ(ragdollName(*c), "Ragdoll standing");
    engine::LogCapture log;
    c->PrevPose();
    EXPECT_EQ(c->currentIndexPose, 2) << "before the first is the last";
    EXPECT_EQ(log.count("Event click_prev"), 1);
    frames(1);
    EXPECT_EQ(ragdollName(*c), "Ragdoll lying");
    c->NextPose();
    EXPECT_EQ(c->currentIndexPose, 0) << "after the last is the first";
    EXPECT_EQ(log.count("Event click_next"), 1);
    c->NextPose();
    frames(1);
    EXPECT_EQ(ragdollName(*c), "Ragdoll crouching");
    for (size_t i = 0; i < c->POSE.size(); ++i)
        EXPECT_EQ(c->POSE[i].directionAddForce->gameObject().activeSelf(), i == 1);
    // Looks for all three bodies by name. Finding exactly one shows that changing pose does not
    // leave earlier ragdolls in the world.
    int ragdolls = 0;
    for (const char* name : {"Ragdoll standing", "Ragdoll crouching", "Ragdoll lying"})
        ragdolls += world->find(name) ? 1 : 0;
    EXPECT_EQ(ragdolls, 1) << "the previous body is gone";
}

TEST_F(ControllerTest, ReducedModeAlwaysBuildsTheFallbackPose) {
    // Set before the controller is built, so that it starts in reduced mode and its first body is
    // already the fallback.
    BadLogic::fake = true;
    PlayerControlManager* c = controller();
    EXPECT_TRUE(c->fake);
    EXPECT_EQ(ragdollName(*c), "Ragdoll sitting");
    c->NextPose();
    frames(1);
    // The arrows still move the index in reduced mode; only the body and its marker stay the same.
    EXPECT_EQ(c->currentIndexPose, 1);
    EXPECT_EQ(ragdollName(*c), "Ragdoll sitting");
    c->click_Reset(false);
    frames(1);
    EXPECT_EQ(ragdollName(*c), "Ragdoll sitting");
    EXPECT_EQ(c->curDirection, c->posFake.directionAddForce);
}

TEST_F(ControllerTest, AResetInTheFrameOfAReleaseDropsThePendingLaunch) {
    PlayerControlManager* c = controller();
    c->OnStartPress();
    frames(65);
    // A Ref turns false once its object is destroyed, so it can be tested afterwards, where a raw
    // pointer would dangle.
    engine::Ref<PlayerMovement> thrown = c->playerMovement;
    c->OnFinishPress();
    // No frame runs between the release and the reset, so the launch is still pending. The charge
    // is full at frame 65, so a launch that reached the new body would show clearly in its
    // velocity.
    c->click_Reset(false);
    frames(3);
    EXPECT_FALSE(thrown) << "the released body was destroyed with its launch";
    PlayerMovement* fresh = c->playerMovement.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->checking);
    // The new body must wait in its pose, kinematic and unmoving, as before a first throw.
    EXPECT_TRUE(fresh->rg2d->isKinematic());
    EXPECT_FLOAT_EQ(fresh->rg2d->velocity().magnitude(), 0);
    EXPECT_FALSE(BadLogic::playing);
    EXPECT_TRUE(c->btnPlay->activeSelf());
    EXPECT_FALSE(c->btnReset->activeSelf());
    EXPECT_FLOAT_EQ(c->btnPlay->transform().localScale().x, 1);
}

// The rig places the marker at start + (0, 0.3) and PosStart at -(0, 0.3) below it, which gives
// (0, 20) again, and the ragdoll's root must be there.
TEST_F(ControllerTest, TheBodyStartsAtItsPoseStartPosition) {
    PlayerControlManager* c = controller();
    engine::Vector3 root = c->playerMovement->transform().position();
    engine::Vector3 start = c->curDirection->PosStart->position();
    EXPECT_FLOAT_EQ(root.x, start.x);
    EXPECT_FLOAT_EQ(root.y, start.y);
    EXPECT_FLOAT_EQ(c->playerMovement->power, 5500);
    // The rig aims along (0.8, 0.6), whose length is √(0.64 + 0.36) = 1, so the direction adds
    // nothing to the power.
    EXPECT_NEAR(c->curDirection->Direction.magnitude(), 1, 1e-5f);
}

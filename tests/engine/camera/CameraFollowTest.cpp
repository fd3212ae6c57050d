/*
 * Runs a CameraFollow through whole world frames and checks where the camera ends up under
 * weighting, blending, bounds, smoothing, shake and zoom. The fixture supplies a world with one
 * camera and two possible targets; a test sets the follow's fields, adds targets, advances frames
 * and reads the position. Frames last 1/60 s unless a test says otherwise, so 30 of them are half
 * a second. Statics::resetAll runs before and after each test, and tests that stop the time scale
 * rely on it, as they do not restore the scale themselves. The drawn and undrawn comparison builds
 * worlds of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/CameraFollow.h"
#include "engine/core/Statics.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct CameraFollowTest : ::testing::Test {
    // The members are constructed before this body runs and destroyed after the destructor's body,
    // so both resets happen while world exists.
    CameraFollowTest() {
        Statics::resetAll();
        camera = world.createGameObject("Main Camera");
        // No axis starts at 0, so an axis that the follow leaves alone can be told by its -4 or 6.
        camera->transform().setPosition({-4, 6, -10});
        follow = camera->addComponent<CameraFollow>();
        a = &world.createGameObject("a")->transform();
        b = &world.createGameObject("b")->transform();
        a->setPosition({0, 0, 0});
        b->setPosition({10, 20, 0});
    }
    ~CameraFollowTest() override { Statics::resetAll(); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    Vector3 cam() const { return camera->transform().position(); }

    World world;
    // These pointers refer to objects held by world and are never deleted here. Once a test
    // destroys an object through world, its pointer must not be used again.
    GameObject* camera;
    CameraFollow* follow;
    Transform* a;
    Transform* b;
};

TEST_F(CameraFollowTest, SitsAtTheInfluenceWeightedCentreAfterTheBlendAndHalfwayDuringIt) {
    follow->offset = {1, 2};
    follow->addTarget(*a, 1, 1, 1.0f);
    follow->addTarget(*b, 0.5f, 0.25f, 1.0f);
    // Per axis: x = (1 * 0 + 0.5 * 10) / 1.5, y = (1 * 0 + 0.25 * 20) / 1.25, plus the offset.
    const Vector2 centre{10.0f / 3 + 1, 4 + 2};
    // The view slides from the camera's own position to the centre: x goes from -4 to 4.33 and is
    // at 0.17 after half of the one-second blend.
    const Vector2 start{-4, 6};

    frames(30);
    Vector2 half = (start + centre) * 0.5f;
    EXPECT_NEAR(cam().x, half.x, 1e-3f);
    EXPECT_NEAR(cam().y, half.y, 1e-3f);
    frames(30);
    EXPECT_NEAR(cam().x, centre.x, 1e-4f);
    EXPECT_NEAR(cam().y, centre.y, 1e-4f);
    EXPECT_EQ(cam().z, -10) << "depth is the camera's own";

    b->setPosition({16, 20, 0});  // blended in: it now moves the view at once
    frames(1);
    // The centre is now (1 * 0 + 0.5 * 16) / 1.5 = 5.33, plus the offset of 1.
    EXPECT_NEAR(cam().x, 16.0f * 0.5f / 1.5f + 1, 1e-4f);
}

TEST_F(CameraFollowTest, ALateTargetBlendsInFromWhereTheCameraIsAlreadyLooking) {
    follow->addTarget(*a);  // no blend: snaps
    frames(1);
    EXPECT_NEAR(cam().x, 0, 1e-5f);
    // The blend moves the view, not the new target's weight. A weight rising from 0 to 1 would put
    // x at 0.5 * 10 / 1.5 = 3.33 halfway through, where this test expects 2.5.
    follow->addTarget(*b, 1, 1, 2.0f);
    frames(60);
    EXPECT_NEAR(cam().x, 2.5f, 1e-3f) << "halfway from (0, 0) to the centre (5, 10)";
    EXPECT_NEAR(cam().y, 5.0f, 1e-3f);
    frames(60);
    EXPECT_NEAR(cam().x, 5, 1e-4f);
    EXPECT_NEAR(cam().y, 10, 1e-4f);
}

TEST_F(CameraFollowTest, RemovingAllTargetsOrDisablingStopsFollowingAndTheCameraStays) {
    follow->addTarget(*a);
    follow->addTarget(*b);
    frames(1);
    EXPECT_NEAR(cam().x, 5, 1e-5f);

    // Moving a afterwards shows that the follow has let go of it: the camera keeps the centre (5,
    // 10) of the two old targets.
    follow->removeAllTargets();
    a->setPosition({-30, -30, 0});
    frames(10);
    EXPECT_NEAR(cam().x, 5, 1e-5f);
    EXPECT_NEAR(cam().y, 10, 1e-5f);

    follow->addTarget(*a);
    // The target stays registered while following is off, so one frame after switching it on again
    // takes the camera to -30.
    follow->setEnabled(false);
    frames(10);
    EXPECT_NEAR(cam().x, 5, 1e-5f) << "following off";
    follow->setEnabled(true);
    frames(1);
    EXPECT_NEAR(cam().x, -30, 1e-5f);

    EXPECT_TRUE(follow->removeTarget(*a));
    EXPECT_FALSE(follow->removeTarget(*a));
    follow->addTarget(*b);
    // b is destroyed before any frame has followed it, so the camera must stay at -30 and never
    // head for b's 10.
    world.destroy(&b->gameObject());
    frames(2);
    EXPECT_TRUE(follow->targets().empty()) << "a destroyed target is dropped";
    EXPECT_NEAR(cam().x, -30, 1e-5f);
}

TEST_F(CameraFollowTest, AxisSwitchesBoundsAndZeroInfluenceLeaveAnAxisAlone) {
    struct Case {
        const char* name;
        bool horizontally, vertically;
        float hInfluence, vInfluence;
        bool bounded;
        Vector2 expected;
    } cases[] = {
        {"both axes", true, true, 1, 1, false, {10, 20}},
        {"horizontal only", true, false, 1, 1, false, {10, 6}},
        {"vertical only", false, true, 1, 1, false, {-4, 20}},
        {"no vertical influence", true, true, 1, 0, false, {10, 6}},
        {"inside bounds", true, true, 1, 1, true, {8, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one follow, so position, targets and bounds are put back each time;
        // otherwise a case would start where the last one ended.
        camera->transform().setPosition({-4, 6, -10});
        follow->removeAllTargets();
        follow->clearBounds();
        follow->followHorizontally = c.horizontally;
        follow->followVertically = c.vertically;
        // The corners are given with the larger one first, so setBounds has to sort them itself.
        // The target at (10, 20) is then held to (8, 12).
        if (c.bounded) follow->setBounds({8, 12}, {-8, -12});
        follow->addTarget(*b, c.hInfluence, c.vInfluence);
        frames(1);
        EXPECT_NEAR(cam().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(cam().y, c.expected.y, 1e-5f);
    }
}

TEST_F(CameraFollowTest, SmoothingApproachesTheTargetTheSameWayAtAnyFrameRate) {
    Vector3 at[2];
    // A quarter second is 10 frames at 40 Hz and 36 at 144 Hz, so both runs cover exactly one time
    // constant and should stand near 10 * (1 - 1/e) = 6.32.
    const float rates[2] = {40, 144};  // both divide the quarter second
    for (int i = 0; i < 2; ++i) {
        camera->transform().setPosition({0, 0, -10});
        follow->removeAllTargets();
        follow->smoothness = 0.25f;
        a->setPosition({10, 0, 0});
        follow->addTarget(*a);
        // The added half rounds to the nearest whole frame, as the cast alone would drop a frame
        // if the product came out just below it.
        int n = static_cast<int>(rates[i] * 0.25f + 0.5f);
        frames(n, 1.0f / rates[i]);
        at[i] = cam();
    }
    EXPECT_NEAR(at[0].x, 10 * (1 - std::exp(-1.0f)), 0.05f) << "one time constant closes 63% of the gap";
    EXPECT_NEAR(at[0].x, at[1].x, 0.05f);
    // Carries on from the second run for 200 / 60 = 3.3 s, over 13 time constants, which leaves
    // far less than the tolerance.
    frames(200);
    EXPECT_NEAR(cam().x, 10, 1e-3f);
}

TEST_F(CameraFollowTest, SnapPutsTheCameraOnItsFollowPointAndSettledWaitsForTheGlide) {
    follow->smoothness = 0.2f;
    follow->offset = {1, -1};
    // b plus the offset is (11, 19), and the upper bound brings y down to 15.
    follow->setBounds({-100, -100}, {100, 15});
    follow->addTarget(*b, 1, 1, 0.5f);
    EXPECT_FALSE(follow->settled(0.25f)) << "blending in";
    // Must end the running blend as well as move the camera, or the frames that follow would drift
    // and settled would stay false.
    follow->snapToTargets();
    EXPECT_EQ(cam(), Vector3(11, 15, -10)) << "target plus offset, inside the bounds, own depth";
    EXPECT_TRUE(follow->settled(0.25f));
    frames(5);
    EXPECT_EQ(cam(), Vector3(11, 15, -10)) << "nothing left to glide";

    // A new target far away: not settled until the blend is over and the smoothing has closed in.
    follow->removeAllTargets();
    follow->addTarget(*a, 1, 1, 0.3f);
    // Stays at -1 if the camera does not settle within 300 frames, and the assertion after the
    // loop then fails.
    int settledAfter = -1;
    for (int f = 1; f <= 300 && settledAfter < 0; ++f) {
        frames(1);
        if (follow->settled(0.25f)) settledAfter = f;
    }
    ASSERT_GT(settledAfter, 18) << "not before the 0.3 s blend ends";
    // 0.25 on both axes at once is a distance of 0.25 * sqrt(2) = 0.354, hence the limit of 0.36.
    EXPECT_LT(Vector2::distance(cam(), {1, -1}), 0.36f) << "within the tolerance on each axis";

    follow->addTarget(*b);
    follow->setEnabled(false);
    EXPECT_TRUE(follow->settled(0.25f)) << "a camera that is not following has nowhere to go";
}

TEST_F(CameraFollowTest, ShakeWhileFollowingReturnsToTheFollowedRestPosition) {
    follow->addTarget(*a);
    Time::setTimeScale(0);  // shakes run on real time, like a panel behind a paused game
    frames(1);
    follow->shake(0.5f, 0.4f);
    float largest = 0;
    // The shake lasts 0.5 s, which is 30 frames. The loop stops one short so that the single frame
    // after it is the one that ends the shake.
    for (int f = 0; f < 29; ++f) {
        world.frame(kFrame);
        // Measured from the rest position, which must not include the shake. The limit of 0.4
        // holds for each axis, so the diagonal may be longer.
        Vector3 d = cam() - follow->restPosition();
        EXPECT_LE(std::fabs(d.x), 0.4f + 1e-5f);
        EXPECT_LE(std::fabs(d.y), 0.4f + 1e-5f);
        largest = std::max(largest, Vector2(d).magnitude());
    }
    EXPECT_GT(largest, 0.1f) << "it did shake";
    frames(1);
    EXPECT_FALSE(follow->shaking());
    EXPECT_EQ(cam(), Vector3(0, 0, -10)) << "back exactly at rest";
}

// Per frame, where a smoothed camera following a moving target rests, whether it shakes, and
// how far it stands from its rest, with a shake in the middle.
struct FollowFrames {
    std::vector<Vector3> rests;
    std::vector<bool> shaking;
    float largestOffset = 0;
};
FollowFrames followWithAShake(bool neverDrawn) {
    // Both runs must begin from the same static state, or their frames could not be compared one
    // by one.
    Statics::resetAll();
    World w;
    w.setNeverDrawn(neverDrawn);
    GameObject* cam = w.createGameObject("Main Camera");
    cam->transform().setPosition({-4.1f, 6.3f, -10});
    auto* follow = cam->addComponent<CameraFollow>();
    follow->smoothness = 0.3f;
    Transform& target = w.createGameObject("body")->transform();
    follow->addTarget(target);
    FollowFrames seen;
    for (int f = 0; f < 90; ++f) {
        // Started before the frame is run, so the shake covers frames 20 to 49: frame 40 lies
        // inside it and frame 60 after it.
        if (f == 20) follow->shake(0.5f, 0.4f);
        target.setPosition({0.37f * static_cast<float>(f), -0.11f * static_cast<float>(f), 0});
        w.frame(kFrame);
        seen.rests.push_back(follow->restPosition());
        seen.shaking.push_back(follow->shaking());
        seen.largestOffset = std::max(seen.largestOffset, Vector2(cam->transform().position() - follow->restPosition()).magnitude());
    }
    return seen;
}

TEST_F(CameraFollowTest, NeverDrawnAShakeRunsItsCourseWithoutMovingTheCameraWhichRestsAsADrawnOne) {
    const FollowFrames drawn = followWithAShake(false), undrawn = followWithAShake(true);
    EXPECT_GT(drawn.largestOffset, 0.1f) << "a drawn camera shakes";
    EXPECT_EQ(undrawn.largestOffset, 0.0f) << "nobody sees an undrawn one shake";
    EXPECT_EQ(drawn.shaking, undrawn.shaking) << "the shake lasts as long either way";
    EXPECT_TRUE(drawn.shaking[40]);
    EXPECT_FALSE(drawn.shaking[60]);
    // With smoothing, each rest position grows out of the one before, so a shake offset that
    // slipped into one frame would still show in later ones.
    for (std::size_t f = 0; f < drawn.rests.size(); ++f)
        EXPECT_EQ(drawn.rests[f], undrawn.rests[f]) << "frame " << f << ": the shake leaves no trace in the rest position";
}

TEST_F(CameraFollowTest, ShakeWithoutFollowingKeepsAPositionSetByOtherCode) {
    follow->setEnabled(false);
    follow->shake(1.0f, 0.5f);
    frames(10);
    // Set 10 frames into a shake of 60. Going back to a position remembered from the shake's start
    // would undo this move and put the camera at (-4, 6).
    camera->transform().setPosition({3, 3, -10});  // an overview zoom moves the camera
    frames(60);
    EXPECT_EQ(cam(), Vector3(3, 3, -10));
}

TEST_F(CameraFollowTest, ZoomEasesTheBoundSizeOnRealTimeAndNeedsABinding) {
    {
        LogCapture log;
        // With no size bound there is nothing to ease, so zoom logs the function to call first and
        // returns a handle that is not active.
        EXPECT_FALSE(follow->zoom(10, 1).active());
        EXPECT_TRUE(log.contains("bindOrthographicSize"));
    }
    float size = 5;
    // Both functions refer to the local size, so no frame may run a zoom once this test's body has
    // ended.
    follow->bindOrthographicSize([&] { return size; }, [&](float s) { size = s; });
    Time::setTimeScale(0);
    follow->zoom(12, 1);
    frames(30);
    EXPECT_NEAR(size, 8.5f, 1e-3f) << "in-out quad is halfway at half time";
    // Starts from the 8.5 reached so far, while the first zoom still has 30 frames to go.
    follow->zoom(4, 0.5f);  // replaces the running zoom
    frames(30);
    // The first zoom would have reached 12 by this frame, so a size of 4 shows that it no longer
    // writes.
    EXPECT_EQ(size, 4);
    frames(30);
    EXPECT_EQ(size, 4);
}

TEST_F(CameraFollowTest, TemplateReaderBuildsAFollowWithItsTargets) {
    // Hero comes after Cam in the text, so the path "../Hero" can only be resolved once the
    // siblings exist.
    auto t = Template::fromText(R"({"name": "Rig", "children": [
        {"name": "Cam", "components": [{"type": "CameraFollow", "smoothness": 0, "offset": [0, 1],
          "targets": [{"path": "../Hero", "horizontal": 1, "vertical": 0.5}]}]},
        {"name": "Hero", "position": [7, 3]}]})",
                                "rig.json");
    ASSERT_TRUE(t);
    GameObject* rig = world.instantiate(*t);
    auto* cam = rig->transform().find("Cam")->gameObject().getComponent<CameraFollow>();
    ASSERT_NE(cam, nullptr);
    ASSERT_EQ(cam->targets().size(), 1u);
    EXPECT_EQ(cam->targets()[0].verticalInfluence, 0.5f);
    frames(1);
    // With a single target its influence cancels out, 0.5 * 3 / 0.5 = 3, so the camera stands at
    // Hero's (7, 3) plus the offset (0, 1).
    EXPECT_NEAR(cam->transform().position().x, 7, 1e-5f);
    EXPECT_NEAR(cam->transform().position().y, 4, 1e-5f);
}

} // namespace

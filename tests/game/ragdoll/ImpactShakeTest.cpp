// The camera shake of big hits: how hard it shakes for a hit, when it does not shake at all, and
// that a pile of hits stays within the cap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/camera/CameraFollow.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/CameraEffectBeforeGame.h"
#include "game/ragdoll/ImpactShake.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using namespace ragdolltest;

namespace {

struct ImpactShakeTest : RagdollFixture {
    void SetUp() override {
        RagdollFixture::SetUp();
        addHud();
        engine::GameObject* cam = world->createGameObject("Main Camera");
        cam->transform().setPosition({0, 0, -10});
        follow = cam->addComponent<engine::CameraFollow>();
        overview = world->createGameObject("Overview")->addComponent<CameraEffectBeforeGame>();
        shake = world->createGameObject("ImpactShake")->addComponent<ImpactShake>();
        shake->procam = follow;
        shake->overview = overview;
        body = ragdoll();
        frames(1);
        head = bone(*body, "head");
        head->maxForce = 1000;
    }
    /// The largest offset from rest on either axis over `n` frames.
    float largestOffset(int n) {
        float largest = 0;
        for (int i = 0; i < n; ++i) {
            frames(1);
            engine::Vector3 d = follow->transform().position() - follow->restPosition();
            largest = std::max({largest, std::fabs(d.x), std::fabs(d.y)});
        }
        return largest;
    }

    engine::CameraFollow* follow = nullptr;
    CameraEffectBeforeGame* overview = nullptr;
    ImpactShake* shake = nullptr;
    PlayerMovement* body = nullptr;
    CollisionControl* head = nullptr;
};

} // namespace

TEST_F(ImpactShakeTest, HarderHitsShakeHarderUpToTheCapAndEveryBreakShakes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float strength;
        bool broke;
        float amplitude;
    } cases[] = {
        {0.5f, false, 0},      // an ordinary knock
        {0.99f, false, 0},
        {1, false, 0.08f},     // the bone's own break force
        {2.5f, false, 0.2f},
        {0.2f, true, 0.14f},   // a break gets the floor
        {3, true, 0.24f},      // or more when the force says so
        {40, true, 0.3f},      // capped
        {nan, false, 0},
        {nan, true, 0.14f},
        {-5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.strength << (c.broke ? " broke" : ""));
        EXPECT_NEAR(shake->amplitudeFor(c.strength, c.broke), c.amplitude, 1e-5f);
    }
}

TEST_F(ImpactShakeTest, AHitShakesOnlyAThrownBodyAndNeverTheOverview) {
    engine::GameObject* ground = obstacle(0, "PLATFORM");
    head->hit(*ground, {0, 0}, 3000);
    frames(1);
    EXPECT_FALSE(follow->shaking()) << "posing: nothing thrown yet";

    BadLogic::playing = true;
    frames(15);  // past the bone's lock
    overview->zoomOut = true;
    head->hit(*ground, {0, 0}, 3000);
    frames(1);
    EXPECT_FALSE(follow->shaking()) << "in the overview";

    overview->zoomOut = false;
    frames(15);
    head->hit(*ground, {0, 0}, 3000);
    EXPECT_TRUE(follow->shaking()) << "a break in flight";
    EXPECT_GT(largestOffset(6), 0.05f);
    frames(30);
    EXPECT_FALSE(follow->shaking()) << "short";
    EXPECT_EQ(follow->transform().position(), engine::Vector3(0, 0, -10)) << "and back at rest";
}

TEST_F(ImpactShakeTest, APileOfHardHitsNeverShakesPastTheCap) {
    BadLogic::playing = true;
    float largest = 0;
    for (int i = 0; i < 40; ++i) {
        shake->onImpact(i % 3 ? 50.0f : 1.2f, i % 2 == 0);
        largest = std::max(largest, largestOffset(1));
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, shake->maxAmplitude + 1e-4f);
}

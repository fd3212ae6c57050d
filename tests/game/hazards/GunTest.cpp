// Guns: one burst per attempt when a ragdoll part enters during play, aimed along the line to the
// body; rockets home and knock the part away; the attempt reset re-arms everything.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collision2D.h"
#include "engine/time/Time.h"
#include "game/hazards/BomGun.h"
#include "game/hazards/GunManager.h"
#include "game/hazards/PlaneAim.h"
#include "game/hazards/RocketBullet.h"
#include "game/hazards/RocketGun.h"
#include "tests/game/hazards/HazardFixture.h"

using namespace hazardtest;
using engine::Vector3;

namespace {

// Builds guns from small templates, calls their trigger handlers directly with a ragdoll part's
// collider, then steps the world and counts what was thrown. Shots become children of their gun
// after its two own parts, so the fixture's count is the child total minus two, and the first shot
// is child 2. Both fixtures here set a gun's fields while its object is inactive and activate it
// last. Time scale and the playing flag are shared static state, so tests that change the scale
// put it back at the end.
struct GunTest : HazardFixture {
    // The gun is placed at `at` with a force of 4. The thrown ball has mass 1 and no gravity, so
    // its launch velocity can be read without correcting for weight.
    BomGun* bomGun(int numberBullet, Vector3 at = {0, 0, 0}) {
        engine::GameObject* g = gunObject(at);
        auto* gun = g->addComponent<BomGun>();
        gun->NumberBullet = numberBullet;
        gun->bom = tmpl(kBall);
        gun->force = 4;
        g->setActive(true);
        return gun;
    }
};

} // namespace

TEST_F(GunTest, PlaneAimFollowsTheTargetsSideAndKeepsTheLookAtWhenLevelInX) {
    struct Case {
        Vector3 to;
        Vector3 euler;
    } cases[] = {
        {{5, 0, 0}, {0, 0, 180}},   // right, level: barrel (−x) turned to +x
        {{-5, 0, 0}, {0, 0, 0}},    // left, level
        {{5, 5, 0}, {0, 0, 225}},   // right and above: 180 − 315
        {{-5, 5, 0}, {0, 0, 315}},  // left and above
        {{0, 5, 0}, {270, 0, 0}},   // straight above: the look-at itself
    };
    for (const Case& c : cases) {
        engine::Vector3 got = hazards::planeAim({0, 0, 0}, c.to).eulerAngles();
        // The expected angles go through the same Euler to quaternion to Euler conversion as the
        // result, so two spellings of one rotation compare equal.
        engine::Vector3 want = engine::Quaternion::euler(c.euler).eulerAngles();
        EXPECT_NEAR(got.x, want.x, 1e-3) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(got.z, want.z, 1e-3) << c.to.x << "," << c.to.y;
    }
}

TEST_F(GunTest, ABurstFiresNumberBulletPlusOneShotsOncePerAttempt) {
    // The counts give bursts of one and of three shots; zero still fires the immediate shot.
    for (int numberBullet : {0, 2}) {
        BomGun* gun = bomGun(numberBullet);
        engine::Collider2D* p = part({6, 0, 0});
        gun->onTriggerEnter2D(*p);
        EXPECT_EQ(fired(gun->gameObject()), 1) << "the first shot goes at once";
        gun->onTriggerEnter2D(*p);
        EXPECT_EQ(fired(gun->gameObject()), 1) << "a second part entering changes nothing";
        // Three seconds outlast the longer burst, so a shot too many would show in the count.
        seconds(3);
        EXPECT_EQ(fired(gun->gameObject()), numberBullet + 1);
        EXPECT_TRUE(gun->fire);
        EXPECT_EQ(gun->n, 0);
    }
}

TEST_F(GunTest, ShotsAreSpacedInGameTimeSoSlowMotionStretchesThem) {
    BomGun* gun = bomGun(3);
    engine::Time::setTimeScale(0.5f);
    gun->onTriggerEnter2D(*part({6, 0, 0}));
    seconds(1.0f);  // 0.5 s of game time: still before the second shot
    EXPECT_EQ(fired(gun->gameObject()), 1);
    // 1.3 s at half speed is 0.65 s of game time, which is past the second shot but short of a
    // third.
    seconds(0.3f);
    EXPECT_EQ(fired(gun->gameObject()), 2);
    engine::Time::setTimeScale(1);
}

TEST_F(GunTest, EntriesThatFailTheTestLeaveTheGunArmed) {
    BomGun* gun = bomGun(1);
    engine::Collider2D* p = part({6, 0, 0});
    BadLogic::playing = false;
    gun->onTriggerEnter2D(*p);
    EXPECT_FALSE(gun->fire) << "before the launch";
    BadLogic::playing = true;
    // The same collider is reused, so between the refused entry and the accepted one only the
    // layer differs.
    p->gameObject().setLayer(0);
    gun->onTriggerEnter2D(*p);
    EXPECT_FALSE(gun->fire) << "not a ragdoll part";
    p->gameObject().setLayer(hazards::kPlayerLayer);
    gun->onTriggerEnter2D(*p);
    EXPECT_TRUE(gun->fire);
    // The gun keeps the part's parent, the whole body, as its target and not the part that
    // entered.
    EXPECT_EQ(gun->player.get(), p->transform().parent() ? &p->transform().parent()->gameObject() : nullptr);
}

TEST_F(GunTest, AShotIsThrownAlongTheLineToTheBody) {
    BomGun* gun = bomGun(0, {1, 2, 0});
    gun->onTriggerEnter2D(*part({4, 6, 0}));  // 3 right, 4 up
    frames(1);
    // Children 0 and 1 are the barrel and the zone, so index 2 is the first ball.
    engine::GameObject* ball = &gun->transform().getChild(2)->gameObject();
    engine::Vector2 v = ball->getComponent<engine::Rigidbody2D>()->velocity();
    // The offset (3, 4) has length 5 and so direction (0.6, 0.8); a force of 4 on mass 1 gives a
    // velocity of (2.4, 3.2).
    EXPECT_NEAR(v.x, 4 * 0.6f, 1e-3);
    EXPECT_NEAR(v.y, 4 * 0.8f, 1e-3);
    // The target is to the right, so the angle is 180 minus the look-at pitch: a rise of about
    // 53.13 degrees ends as 233.13.
    EXPECT_NEAR(gun->transform().localEulerAngles().z,
                engine::Quaternion::euler(0, 0, 180 - hazards::lookAtPitch({1, 2, 0}, {4, 6, 0})).eulerAngles().z, 1e-3);
}

TEST_F(GunTest, ResetStopsABurstClearsShotsAndReArmsAfterHalfARealSecond) {
    BomGun* gun = bomGun(4);
    GunManager* manager = world->createGameObject("Guns")->addComponent<GunManager>();
    // The manager has its list of guns only after a frame has run.
    frames(1);
    ASSERT_EQ(manager->bomGuns.size(), 1u);
    gun->onTriggerEnter2D(*part({6, 0, 0}));
    seconds(0.7f);
    ASSERT_EQ(fired(gun->gameObject()), 2);

    engine::Time::setTimeScale(0.1f);  // the reset pause ignores slow motion
    manager->OnEndGame();
    EXPECT_FALSE(gun->gameObject().activeSelf());
    frames(1);
    EXPECT_EQ(fired(gun->gameObject()), 0) << "every fired child goes; the gun's own two stay";
    seconds(0.4f);
    EXPECT_FALSE(gun->gameObject().activeSelf());
    // About 0.6 s of real time has now passed but only 0.06 s of game time, so a pause counted in
    // game time would still be running.
    seconds(0.2f);
    EXPECT_TRUE(gun->gameObject().activeSelf());
    EXPECT_FALSE(gun->fire);
    EXPECT_EQ(gun->n, 4);
    engine::Time::setTimeScale(1);
    // Two seconds at normal speed leave room for the three shots the reset cut off.
    seconds(2);
    EXPECT_EQ(fired(gun->gameObject()), 0) << "the stopped burst did not resume";
}

namespace {

struct RocketTest : HazardFixture {
    // The rocket's body is kinematic, so gravity does not bend its path. The first child, the
    // barrel, serves as the sprite that turns towards the target.
    RocketGun* rocketGun(int numberBullet) {
        engine::GameObject* g = gunObject({0, 0, 0});
        auto* gun = g->addComponent<RocketGun>();
        gun->NumberBullet = numberBullet;
        gun->Rocket = tmpl(R"({"version": 1, "name": "Rocket", "components": [
            {"type": "Rigidbody2D", "bodyType": "kinematic"}, {"type": "RocketBullet"}]})");
        gun->SpriteGun = &g->transform().getChild(0)->gameObject();
        g->setActive(true);
        return gun;
    }
};

} // namespace

TEST_F(RocketTest, RocketsHomeAtTwentyThreeUnitsPerGameSecond) {
    RocketGun* gun = rocketGun(1);
    engine::Collider2D* p = part({30, 0, 0});
    gun->onTriggerEnter2D(*p);
    frames(2);
    ASSERT_EQ(fired(gun->gameObject()), 1);
    engine::Transform& rocket = *gun->transform().getChild(2);
    float x0 = rocket.position().x;
    frames(30);
    // The distance is speed times frames times frame length; with frames of 1/60 s that would be
    // 23 × 0.5 = 11.5 units.
    EXPECT_NEAR(rocket.position().x - x0, 23 * 30 * ragdolltest::kFrame, 0.05f);
    EXPECT_NEAR(rocket.position().y, 0, 1e-4);
    EXPECT_NEAR(gun->SpriteGun->transform().localEulerAngles().z, 180, 1e-3) << "the launcher turns to the target";

    // After 30 frames of flight this point lies one frame's travel ahead in x and 10 units up, so
    // a homing rocket must turn steeply. Moving the parent carries the part along.
    p->transform().parent()->setPosition({x0 + 23 * 31 * ragdolltest::kFrame, 10, 0});  // the body moves up
    frames(5);
    EXPECT_GT(rocket.position().y, 0.5f) << "the rocket follows";
    seconds(1);
    EXPECT_EQ(fired(gun->gameObject()), 2) << "the second rocket, 0.8 s later";
}

TEST_F(RocketTest, AStrikeKnocksThePartAwayAndStopsHoming) {
    RocketGun* gun = rocketGun(0);
    engine::Collider2D* p = part({5, 0, 0});
    auto* body = p->gameObject().addComponent<engine::Rigidbody2D>();
    // Without gravity, the velocity read later comes from the knock alone.
    body->setGravityScale(0);
    body->setMass(2);
    gun->onTriggerEnter2D(*p);
    frames(2);
    engine::GameObject& rocket = gun->transform().getChild(2)->gameObject();
    auto* bullet = rocket.getComponent<RocketBullet>();

    engine::Collision2D other;
    engine::GameObject* wall = world->createGameObject("Wall");
    other.gameObject = wall;
    bullet->onCollisionEnter2D(other);
    EXPECT_FALSE(bullet->onTarget) << "other layers do nothing";

    engine::Collision2D hit;
    hit.gameObject = &p->gameObject();
    hit.rigidbody = body;
    // The up direction is read before the strike, so the knock is judged against the pose the
    // rocket had when it hit.
    Vector3 up = rocket.transform().up();
    bullet->onCollisionEnter2D(hit);
    EXPECT_TRUE(bullet->onTarget);
    frames(3);
    engine::Vector2 v = body->velocity();
    // The negated dot product with up is the part's speed along the rocket's down direction.
    EXPECT_GT(-(v.x * up.x + v.y * up.y), 50) << "knocked along the rocket's down direction";
    Vector3 at = rocket.transform().position();
    frames(10);
    EXPECT_FLOAT_EQ(rocket.transform().position().x, at.x) << "it stays where it struck";
}

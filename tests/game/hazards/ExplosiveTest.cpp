// Explosives: what sets a crate off, the growing blast that pushes each body once, chains, "BOM"
// projectiles that go off on impact, and crates rebuilt by the attempt reset.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/time/Time.h"
#include "game/hazards/BomGun.h"
#include "game/hazards/EffectTNT.h"
#include "game/hazards/GunManager.h"
#include "game/hazards/TNTScript.h"
#include "tests/game/hazards/HazardFixture.h"

using namespace hazardtest;
using engine::Vector3;

namespace {

// Builds crates and weightless boxes by hand, sets blasts off directly or through a made-up
// collision, then steps the world and reads radii, velocities and active flags. A crate that goes
// off is switched off, while its blast, detached when the crate starts, lives on as an object of
// its own. Tests therefore keep using the crate's pointer and its `effect` after the explosion.
// Distances are chosen against the blast's starting radius of 0.5 and each crate's `maxRadius`,
// counting the half sizes of 0.3 for a crate and 0.2 for a box.
struct ExplosiveTest : HazardFixture {
    /// A crate at `at` whose blast starts at radius 0.5 and grows to `maxRadius`.
    TNTScript* crate(Vector3 at, float maxRadius = 2, const std::string& tag = "Untagged", bool dynamic = false) {
        engine::GameObject* c = world->createGameObject("Crate");
        c->tag = tag;
        c->transform().setPosition(at);
        // Kept inactive while it is put together, so that TNTScript starts only once its effect
        // and break force are set.
        c->setActive(false);
        if (dynamic) c->addComponent<engine::Rigidbody2D>()->setGravityScale(0);
        c->addComponent<engine::BoxCollider2D>()->setSize({0.6f, 0.6f});
        engine::GameObject* e = world->createGameObject("Blast", &c->transform());
        e->tag = tag;
        auto* circle = e->addComponent<engine::CircleCollider2D>();
        circle->setRadius(0.5f);
        auto* fx = e->addComponent<EffectTNT>();
        fx->circleCollider2D = circle;
        fx->maxRadius = maxRadius;
        e->setActive(false);
        auto* tnt = c->addComponent<TNTScript>();
        tnt->effect = fx;
        tnt->breakForce = 3;
        c->setActive(true);
        // One frame lets the crate start, which detaches the blast, before a test touches it.
        frames(1);
        return tnt;
    }
    engine::Rigidbody2D* box(Vector3 at) {
        engine::GameObject* b = world->createGameObject("Box");
        b->transform().setPosition(at);
        auto* body = b->addComponent<engine::Rigidbody2D>();
        // Without gravity a box keeps the velocity a blast gave it, so tests can read it many
        // frames later.
        body->setGravityScale(0);
        b->addComponent<engine::BoxCollider2D>()->setSize({0.4f, 0.4f});
        return body;
    }
    // Lets a test call the collision handler with an exact speed, which a simulated impact could
    // not guarantee. Only the other object and the relative velocity are filled in.
    static engine::Collision2D touch(engine::GameObject* by, engine::Vector2 relative) {
        engine::Collision2D c;
        c.gameObject = by;
        c.relativeVelocity = relative;
        return c;
    }
};

} // namespace

TEST_F(ExplosiveTest, ARagdollTouchSetsACrateOffAtAnySpeedOthersOnlyAboveBreakForce) {
    struct Case {
        int layer;
        float speed;
        bool goesOff;
    } cases[] = {
        {hazards::kPlayerLayer, 0.0f, true},  // a part resting on it
        {0, 2.0f, false},                     // a light knock
        {0, 3.0f, false},                     // exactly at breakForce
        {0, 3.01f, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        // Crates stand 20 apart, at x = 20, 40, 60 and 80, so a blast of radius 2 from an earlier
        // case cannot reach a later crate.
        TNTScript* tnt = crate({x += 20, 0, 0});
        engine::GameObject* other = world->createGameObject("Other");
        other->setLayer(c.layer);
        tnt->onCollisionEnter2D(touch(other, {0, -c.speed}));
        EXPECT_EQ(!tnt->gameObject().activeSelf(), c.goesOff) << c.layer << " at " << c.speed;
        EXPECT_EQ(tnt->effect->gameObject().activeSelf(), c.goesOff);
        // Were it still a child, switching the crate off would hide its blast as well.
        EXPECT_EQ(tnt->effect->transform().parent(), nullptr) << "the blast was detached at start";
    }
}

TEST_F(ExplosiveTest, TheBlastGrowsEachPhysicsStepThenVanishesAndRetiresAfterFiveRealSeconds) {
    TNTScript* tnt = crate({0, 0, 0}, 1.0f);
    EffectTNT& fx = *tnt->effect;
    engine::CircleCollider2D& circle = *fx.circleCollider2D;
    // At half speed the two clocks part: after 5.1 real seconds, game time has advanced only 2.55
    // s, so a retirement counted in game time would fail the last check.
    engine::Time::setTimeScale(0.5f);
    tnt->playEffect();
    EXPECT_TRUE(fx.playing);
    EXPECT_TRUE(circle.enabled());
    EXPECT_NEAR(circle.radius(), 0.5f, 1e-5);
    int grown = 0;
    for (; grown < 120 && fx.playing; ++grown) frames(1);
    EXPECT_NEAR(circle.radius(), 1.0f, 1e-4);
    EXPECT_FALSE(fx.playing);
    EXPECT_FALSE(circle.enabled());
    // The frames spent growing are taken off, so this point is 4.8 s after the explosion however
    // long the growth took. The next 0.3 s passes the five-second mark.
    frames(static_cast<int>(4.8f / ragdolltest::kFrame) - grown);
    EXPECT_TRUE(fx.gameObject().activeSelf());
    seconds(0.3f);
    EXPECT_FALSE(fx.gameObject().activeSelf()) << "5 s of real time, whatever the time scale";
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::setTimeScale(1);
}

TEST_F(ExplosiveTest, ACircleAlreadyAtItsMaximumStopsAtTheNextStep) {
    // Start and maximum are both 0.5, so there is nothing to grow: the circle must switch off
    // without overshooting.
    TNTScript* tnt = crate({0, 0, 0}, 0.5f);
    tnt->playEffect();
    frames(1);
    EXPECT_NEAR(tnt->effect->circleCollider2D->radius(), 0.5f, 1e-5);
    EXPECT_FALSE(tnt->effect->circleCollider2D->enabled());
}

TEST_F(ExplosiveTest, TheBlastPushesEachBodyItReachesOnceHarderNearerTheCentreAndNeverPastItsCap) {
    TNTScript* tnt = crate({0, 0, 0}, 2.5f);
    EffectTNT& fx = *tnt->effect;
    // The near box's closest edge is at 0.8 and the rim box's at 2.0, both inside the final radius
    // of 2.5 but outside the starting 0.5. The far box's edge, at 5.8, is never reached.
    engine::Rigidbody2D* nearBox = box({1.0f, 0, 0});
    engine::Rigidbody2D* rimBox = box({-2.2f, 0, 0});
    engine::Rigidbody2D* farBox = box({-6, 0, 0});
    tnt->playEffect();
    frames(12);
    // Copied before the box is stopped below, because the rim box's speed is compared with it at
    // the end.
    const engine::Vector2 nearV = nearBox->velocity();
    EXPECT_GT(nearV.x, 0) << "away from the centre";
    EXPECT_GT(nearV.y, 0) << "and lifted";
    EXPECT_NEAR(nearV.magnitude(), fx.pushSpeedAt(1.0f), 0.05f);
    // Held still while the circle still covers it: a body is pushed once per blast.
    nearBox->setVelocity({});
    seconds(0.6f);
    EXPECT_FALSE(fx.playing);
    EXPECT_LT(nearBox->velocity().magnitude(), 1e-3f) << "not pushed a second time";
    const engine::Vector2 rimV = rimBox->velocity();
    EXPECT_LT(rimV.x, 0);
    // The push depends on the distance between centres, 2.2 here, not on the box's nearer edge at
    // 2.0.
    EXPECT_NEAR(rimV.magnitude(), fx.pushSpeedAt(2.2f), 0.05f);
    EXPECT_LT(rimV.magnitude(), nearV.magnitude()) << "the rim pushes softer than the centre";
    EXPECT_FLOAT_EQ(farBox->transform().position().x, -6) << "out of reach";
    EXPECT_LT(farBox->velocity().magnitude(), 1e-6f);
}

TEST_F(ExplosiveTest, ChainedBlastsRaiseABodysSpeedToTheirCapWithoutAddingUp) {
    TNTScript* first = crate({0, 0, 0}, 2.5f);
    // The target is 0.9 from the first blast and 1.8 from this one, with both on its left, so
    // their pushes point the same way and would exceed the cap if they were summed.
    crate({-0.9f, 0, 0}, 2.5f);
    engine::Rigidbody2D* target = box({0.9f, 0, 0});
    first->playEffect();
    seconds(0.8f);
    EXPECT_GT(target->velocity().magnitude(), 0.5f * first->effect->pushSpeed) << "both blasts reached it";
    EXPECT_LE(target->velocity().magnitude(), first->effect->pushSpeed * 1.001f);
}

TEST_F(ExplosiveTest, ChainedCratesGoOffInOrderOfDistance) {
    TNTScript* first = crate({0, 0, 0}, 2.0f);
    // The first blast ends at 2.0, past this crate's near edge at 1.3 but short of the third
    // crate's at 3.3. Only the second blast, reaching from 1.6 to 3.6, can set the third one off.
    TNTScript* second = crate({1.6f, 0, 0}, 2.0f, "Untagged", true);
    TNTScript* third = crate({3.6f, 0, 0}, 2.0f, "Untagged", true);
    first->playEffect();
    frames(2);
    EXPECT_TRUE(second->gameObject().activeSelf()) << "not reached yet";
    int secondAt = 0, thirdAt = 0;
    for (int f = 1; f <= 60 && !thirdAt; ++f) {
        frames(1);
        if (!secondAt && !second->gameObject().activeSelf()) secondAt = f;
        if (!third->gameObject().activeSelf()) thirdAt = f;
    }
    // 0 means the crate never went off. Without these checks, a second crate that stayed whole
    // would still pass the comparison below, since 0 is less than any frame number.
    ASSERT_GT(secondAt, 0);
    ASSERT_GT(thirdAt, 0);
    EXPECT_LT(secondAt, thirdAt);
}

TEST_F(ExplosiveTest, ABomProjectileExplodesOnImpactAndIsDestroyed) {
    engine::GameObject* wall = world->createGameObject("Wall");
    wall->transform().setPosition({4, 0, 0});
    wall->addComponent<engine::BoxCollider2D>()->setSize({1, 6});
    engine::GameObject* gun = gunObject({0, 0, 0});
    auto* bomGun = gun->addComponent<BomGun>();
    bomGun->NumberBullet = 0;
    bomGun->force = 8;
    bomGun->bom = tmpl(R"({"version": 1, "name": "Bom", "tag": "BOM", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "mass": 1},
        {"type": "CircleCollider2D", "radius": 0.15},
        {"type": "TNTScript", "effect": "Blast", "breakForce": 1}],
      "children": [{"name": "Blast", "tag": "BOM", "active": false, "components": [
        {"type": "CircleCollider2D", "radius": 0.2},
        {"type": "EffectTNT", "maxRadius": 1}]}]})");
    gun->setActive(true);
    bomGun->onTriggerEnter2D(*part({10, 0, 0}));
    ASSERT_EQ(fired(*gun), 1);
    // The reference turns null when its object is destroyed, so it can be tested after the impact,
    // where a plain pointer would dangle.
    engine::Ref<engine::GameObject> shot = &gun->transform().getChild(2)->gameObject();
    seconds(1);
    EXPECT_FALSE(shot) << "destroyed on impact";
    auto blasts = world->findObjectsOfType<EffectTNT>();
    ASSERT_EQ(blasts.size(), 1u);
    // The wall's face is at 4 - 0.5 = 3.5, and the projectile's radius of 0.15 stops its centre at
    // 3.35.
    EXPECT_NEAR(blasts[0]->transform().position().x, 3.35f, 0.2f) << "where it struck";
    engine::Ref<engine::GameObject> blast = &blasts[0]->gameObject();
    // The impact came within the first second, so its five seconds are over by now. Unlike an
    // untagged crate's blast, which is only switched off, this one is gone.
    seconds(5);
    EXPECT_FALSE(blast) << "a BOM blast is destroyed when done";
}

TEST_F(ExplosiveTest, TheResetRebuildsACrateThatWentOffWhereItStood) {
    TNTScript* tnt = crate({2, 1, 0}, 1.0f, "Untagged", true);
    GunManager* manager = world->createGameObject("Hazards")->addComponent<GunManager>();
    // The manager is created after the crate and needs this frame to find it.
    frames(1);
    ASSERT_EQ(manager->crates.size(), 1u);
    tnt->playEffect();
    // Lets the blast begin growing, so the reset has a blast in progress to put away and a changed
    // radius to restore.
    frames(3);
    manager->OnEndGame();
    EXPECT_TRUE(tnt->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(tnt->transform().position().x, 2);
    EXPECT_FALSE(tnt->effect->gameObject().activeSelf()) << "its blast is put away";
    tnt->playEffect();
    EXPECT_NEAR(tnt->effect->circleCollider2D->radius(), 0.5f, 1e-5) << "the next blast grows from the start again";
}

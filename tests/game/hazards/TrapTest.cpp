// Traps and moving props: the arrow volley and the meteor shower run only while an attempt is
// playing, arrows stick only where they should, the pendulum's kick rule and its endless swing,
// tweened props, the follower and the end-of-attempt fireworks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collision2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/hazards/ArrowManager.h"
#include "game/hazards/ArrowScript.h"
#include "game/hazards/BgAutomove.h"
#include "game/hazards/EffectTNT.h"
#include "game/hazards/FireworkScript.h"
#include "game/hazards/MeteoChil.h"
#include "game/hazards/MeteorScript.h"
#include "game/hazards/MoveTween.h"
#include "game/hazards/Pendulum.h"
#include "game/levels/LevelSprites.h"
#include "tests/game/hazards/HazardFixture.h"

using namespace hazardtest;
using engine::Vector3;

namespace {

// Places traps and moving props, steps the world by frames or seconds and reads positions, speeds
// and counts. Rules that depend on what was touched or on an exact pose are driven by calling the
// handler directly, while flight, falling and swinging are left to the physics. Traps that fire by
// themselves wait for the shared playing flag, which the base fixture turns on, so tests of the
// idle state turn it off before placing them. Tests that change the global time scale restore it.
struct TrapTest : HazardFixture {
    void SetUp() override {
        HazardFixture::SetUp();
        LevelSprites::ensureLoaded();
    }
    // An unknown template name is reported here and gives null, which callers do not check before
    // use.
    engine::GameObject* place(const std::string& name, Vector3 at) {
        auto t = engine::TemplateLibrary::get(name);
        EXPECT_TRUE(t) << name;
        return t ? world->instantiate(*t, at) : nullptr;
    }
    ArrowManager* volley(Vector3 at = {30, 0, 0}) {
        engine::GameObject* go = place("hazards/arrows", at);
        frames(1);
        return go->getComponent<ArrowManager>();
    }
    int liveArrows() const { return static_cast<int>(world->findObjectsOfType<ArrowScript>().size()); }
    // Only the touching object is filled in; contacts and bodies stay at their defaults.
    static engine::Collision2D touch(engine::GameObject* by) {
        engine::Collision2D c;
        c.gameObject = by;
        return c;
    }
};

} // namespace

TEST_F(TrapTest, TheVolleyFiresFourArrowsAGameSecondOnlyWhilePlayingAndNeverAHundredAndFirst) {
    BadLogic::playing = false;
    ArrowManager* m = volley();
    seconds(2);
    EXPECT_EQ(m->count, 0) << "no attempt under way";
    BadLogic::playing = true;
    // The extra 0.01 s carries the clock past the fourth arrow, due at exactly 1 s.
    seconds(1.01f);
    EXPECT_EQ(m->count, 4);
    engine::Time::setTimeScale(0.5f);
    // Two real seconds at half speed are one game second, so four more arrows bring the count to
    // 8.
    seconds(2.0f);
    EXPECT_EQ(m->count, 8) << "game time: slow motion slows the volley";
    engine::Time::setTimeScale(1);
    // Each arrow starts at the manager's x and at a whole world height (not an offset from it).
    int seen = m->count, low = 100, high = -100;
    // The frame limit ends the loop even if the volley stalls; the checks after it then fail
    // instead of the test hanging.
    for (int f = 0; f < 40 * 60 && m->count < ArrowManager::kMaxArrows; ++f) {
        frames(1);
        if (m->count == seen) continue;
        seen = m->count;
        // The newest arrow is read in the frame the count rises, before flight has moved it from
        // its starting x.
        Vector3 p = m->arrows[static_cast<std::size_t>(seen - 1)]->transform().position();
        EXPECT_FLOAT_EQ(p.x, 30);
        EXPECT_FLOAT_EQ(p.y, std::round(p.y));
        low = std::min(low, static_cast<int>(p.y));
        high = std::max(high, static_cast<int>(p.y));
    }
    EXPECT_GE(low, ArrowManager::kLowest);
    EXPECT_LE(high, ArrowManager::kHighest);
    // The bounds began at 100 and -100, so these two checks also fail if no arrow was seen.
    EXPECT_LT(low, -30) << "heights spread over the whole range";
    EXPECT_GT(high, 0);
    // Without a limit, 40 more seconds would add some 160 arrows. The live count also shows that
    // old arrows are not removed to make room.
    seconds(40);
    EXPECT_EQ(m->count, ArrowManager::kMaxArrows);
    EXPECT_EQ(liveArrows(), ArrowManager::kMaxArrows);

    m->RessetArrow();
    frames(1);
    EXPECT_EQ(m->count, 0);
    EXPECT_EQ(liveArrows(), 0) << "every fired arrow is cleared";
    // Arrows come at 0.25 s and 0.5 s, so two are out by now.
    seconds(0.51f);
    EXPECT_EQ(m->count, 2) << "a reset starts the volley again from zero";
}

TEST_F(TrapTest, AnArrowSticksInARagdollPartOrTheGroundAndFliesOnPastAnythingElse) {
    struct Case {
        const char* what;
        int layer;
        const char* tag;
        bool sticks;
    } cases[] = {
        {"ragdoll part", hazards::kPlayerLayer, "Untagged", true},
        {"ground", 10, "PLATFORM", true},
        {"crate", 14, "Untagged", false},
        {"vehicle", 9, "Untagged", false},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = place("hazards/arrow", {0, 0, 0});
        auto* arrow = go->getComponent<ArrowScript>();
        frames(2);
        const float speed = arrow->rg2d->velocity().magnitude();
        // The move speed is scaled by the fixed step to give the velocity: with a step of 0.02 s,
        // a value of 500 would mean 10 units per second.
        EXPECT_NEAR(speed, arrow->moveSpeed * engine::Time::fixedDeltaTime(), 1e-3) << c.what;
        engine::GameObject* other = obstacle(c.layer, c.tag);
        arrow->onCollisionEnter2D(touch(other));
        // The arrow's body is removed through the engine, so frames must pass before its absence
        // can be checked.
        frames(2);
        EXPECT_EQ(arrow->stuck(), c.sticks) << c.what;
        if (c.sticks) {
            EXPECT_FALSE(go->getComponent<engine::Rigidbody2D>()) << c.what << ": its body is removed";
            EXPECT_NEAR(go->transform().rotation().eulerAngles().z, ArrowScript::kStuckAngle, 1e-3) << c.what;
            Vector3 at = go->transform().position();
            frames(10);
            // With no body left nothing can move the arrow, so the comparison is exact.
            EXPECT_EQ(go->transform().position().x, at.x) << c.what << ": it stays where it struck";
        } else {
            ASSERT_TRUE(arrow->rg2d) << c.what;
            // The touch must not cost the arrow speed, so it is compared with the speed measured
            // before.
            EXPECT_NEAR(arrow->rg2d->velocity().magnitude(), speed, 1e-3) << c.what << ": full speed";
        }
        engine::destroy(go);
        frames(1);
    }
}

TEST_F(TrapTest, AFlyingArrowStopsInTheGroundItHits) {
    engine::GameObject* wall = obstacle(10, "PLATFORM");
    wall->transform().setPosition({-5, 0, 0});
    // The wall is 1 wide around x = -5, so its near face is at -4.5. An arrow that comes to rest
    // right of -5 has not passed its centre.
    wall->addComponent<engine::BoxCollider2D>()->setSize({1, 4});
    engine::GameObject* go = place("hazards/arrow", {0, 0, 0});
    seconds(2);
    EXPECT_TRUE(go->getComponent<ArrowScript>()->stuck());
    EXPECT_GT(go->transform().position().x, -5) << "stopped at the wall, not through it";
}

TEST_F(TrapTest, MeteorsDropOnlyWhilePlayingFallOnceAndTheResetMakesAFreshPool) {
    floor(80);
    BadLogic::playing = false;
    engine::GameObject* shower = place("hazards/meteors", {0, 12, 0});
    auto* m = shower->getComponent<MeteorScript>();
    // These fields are set before the first frame, in which the pool is filled.
    m->number = 3;
    m->secondsDrop = 0.5f;
    for (float x : {-4.0f, 4.0f}) {
        engine::GameObject* p = world->createGameObject("Spawn", &shower->transform());
        p->transform().setPosition({x, 10, 0});
        m->pointSpawn.emplace_back(&p->transform());
    }
    frames(1);
    ASSERT_EQ(m->metes.size(), 3u);
    auto active = [&] {
        int n = 0;
        // References to destroyed meteors turn null, so the null test must come before the
        // activity test.
        for (auto& e : m->metes) n += e && e->activeSelf();
        return n;
    };
    seconds(2);
    EXPECT_EQ(active(), 0) << "no attempt under way";

    BadLogic::playing = true;
    seconds(0.51f);
    ASSERT_EQ(active(), 1);
    engine::GameObject* first = m->metes[0].get();
    ASSERT_TRUE(first && first->activeSelf()) << "the first unused entry, in pool order";
    EXPECT_NEAR(std::abs(first->transform().position().x), 4, 1e-3) << "at a spawn point";
    // Tracked references are taken while the meteor exists, because the raw pointer must not be
    // used once the impact has destroyed it.
    engine::Ref<engine::GameObject> dropped = first;
    engine::Ref<EffectTNT> blast = first->getComponent<MeteoChil>()->tnt;
    // The other two drops follow at 1 s and 1.5 s, which leaves time for all three to land.
    seconds(3);
    EXPECT_FALSE(dropped) << "destroyed by its impact";
    ASSERT_TRUE(blast);
    // The blast leaves its parent before the meteor is destroyed; as a child it would go with it.
    EXPECT_EQ(blast->transform().parent(), nullptr) << "the blast outlives the meteor";
    EXPECT_NEAR(blast->transform().position().y, 0.4f, 0.3f) << "it went off on the floor";
    int left = 0;
    for (auto& e : m->metes) left += static_cast<bool>(e);
    EXPECT_EQ(left, 0) << "three drops used the pool up";
    // Two more drop intervals pass with nothing left to drop.
    seconds(1);
    EXPECT_EQ(world->findObjectsOfType<MeteoChil>().size(), 0u) << "an empty pool drops nothing";

    // The old pool is cleared first and then refilled to the configured number, the order a reset
    // needs.
    m->RemoveMetes();
    m->_Start();
    EXPECT_EQ(m->metes.size(), 3u);
    EXPECT_EQ(active(), 0) << "a fresh pool starts inactive";
}

TEST_F(TrapTest, ThePendulumKicksASlowSwingBackToTheThresholdInsideItsRangeOnly) {
    struct Case {
        float angle;  // degrees about z
        float w;      // degrees per second
        float want;
    } cases[] = {
        {20, 50, 100},    // right side, slowing: kicked
        {20, 100, 100},   // exactly at the threshold: left alone
        {20, 0, 0},       // at rest: left alone
        {20, -50, -50},   // swinging back: the right side only kicks rightward swings
        {-20, -50, -100}, // left side, slowing: kicked the other way
        {-20, 50, 50},
        {40, 50, 50},     // q = 0.342, past the 0.3 range
        {0, 50, 50},      // q = 0 is in neither range
    };
    for (const Case& c : cases) {
        engine::GameObject* go = world->createGameObject("Pendulum");
        auto* body = go->addComponent<engine::Rigidbody2D>();
        body->setGravityScale(0);
        auto* p = go->addComponent<pendulum>();
        // The ranges are compared with the z part of the rotation quaternion, the sine of half the
        // angle. 20 degrees gives 0.174, inside 0.3, and the range ends near 35 degrees.
        p->leftPushRange = -0.3f;
        p->rightPushRange = 0.3f;
        p->velocityThreshold = 100;
        // The frame runs before the pose and speed are set, and Push follows them at once, so no
        // physics step alters the case under test.
        frames(1);
        go->transform().setRotation(engine::Quaternion::euler(0, 0, c.angle));
        body->setAngularVelocity(c.w);
        p->Push();
        EXPECT_NEAR(body->angularVelocity(), c.want, 1e-3) << c.angle << " deg at " << c.w << " deg/s";
        engine::destroy(go);
    }
}

TEST_F(TrapTest, TheShippedPendulumKeepsSwinging) {
    engine::GameObject* go = place("hazards/pendulum", {0, 10, 0});
    engine::Transform* arm = go->transform().find("Arm");
    ASSERT_TRUE(arm);
    // The long run comes before measuring, so a swing that fades would be small by then.
    seconds(60);
    float lo = 0, hi = 0;
    for (int f = 0; f < 5 * 60; ++f) {
        frames(1);
        float z = arm->rotation().eulerAngles().z;
        // Angles are read from 0 to 360, so a swing to the left at 330 becomes -30.
        if (z > 180) z -= 360;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    EXPECT_LT(lo, -25) << "a minute on it still swings wide both ways";
    EXPECT_GT(hi, 25);
}

TEST_F(TrapTest, AMoveTweenSlidesInFromItsPointAndAReplayMidSlideStillEndsAtHome) {
    engine::GameObject* go = &place("hazards/slider", {10, 2, 0})->transform().find("Plank")->gameObject();
    auto* tween = go->getComponent<MoveTween>();
    ASSERT_TRUE(tween);
    EXPECT_NEAR(go->transform().position().y, 5, 1e-3) << "starts at its point, 3 units above";
    seconds(tween->time / 2);
    const float mid = go->transform().position().y;
    // The ease may carry the plank past home, so the check is for distance from home and not for a
    // height between the two ends.
    EXPECT_GT(std::abs(mid - 2), 0.1f) << "mid-slide (its ease overshoots home)";
    EXPECT_LT(mid, 5);
    // If replay took the current position as home, the slide would end at this mid-point instead
    // of at 2.
    tween->replay();
    EXPECT_NEAR(go->transform().position().y, 5, 1e-3) << "back at its start";
    seconds(tween->time + 0.1f);
    EXPECT_NEAR(go->transform().position().y, 2, 1e-3) << "home is where it was placed, not mid-slide";
    go->setActive(false);
    go->setActive(true);
    EXPECT_NEAR(go->transform().position().y, 5, 1e-3) << "every activation plays the slide again";
}

TEST_F(TrapTest, AScaleTweenPopsUpAfterItsDelay) {
    engine::GameObject* go = world->createGameObject("Prop");
    // The tween is set up while the object is inactive because activation starts it.
    go->setActive(false);
    go->transform().setLocalScale({2, 2, 1});
    auto* t = go->addComponent<MoveTween>();
    t->type = TypeTween::scale;
    t->delayTime = 0.5f;
    t->time = 0.5f;
    t->start = {0.2f, 0.2f, 1};
    go->setActive(true);
    // During the delay the prop is hidden at scale zero, not shown at its start scale of 0.2.
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0) << "still waiting";
    seconds(0.15f);
    // At 0.55 s the tween has run for only 0.05 s. The scale must already be near 0.2, so it grows
    // from the start value and not from zero.
    EXPECT_GT(go->transform().localScale().x, 0.19f);
    // The total of 1.15 s is past delay plus duration, 1 s, so the placed scale of 2 is restored.
    seconds(0.6f);
    EXPECT_NEAR(go->transform().localScale().x, 2, 1e-4);
}

TEST_F(TrapTest, TheFollowerGlidesToItsTargetAlongASphericalPath) {
    using V = engine::Vector3;
    EXPECT_NEAR((bgAutomove::slerp({4, 0, 0}, {0, 2, 0}, 0.5f) - V{2.1213f, 2.1213f, 0}).magnitude(), 0, 1e-3)
        << "half the turn, half-way in length (3 units at 45 degrees)";
    // Opposite directions fix no plane to turn in; the result has to be a quarter turn towards +y
    // at the mean length, 3.
    EXPECT_NEAR((bgAutomove::slerp({4, 0, 0}, {-2, 0, 0}, 0.5f) - V{0, 3, 0}).magnitude(), 0, 1e-3) << "opposite ends";
    // A zero vector has no direction to turn from, so the path is a straight line.
    EXPECT_NEAR((bgAutomove::slerp({0, 0, 0}, {2, 2, 0}, 0.5f) - V{1, 1, 0}).magnitude(), 0, 1e-5) << "from the origin";

    engine::GameObject* target = world->createGameObject("Target");
    target->transform().setPosition({6, 3, -10});
    engine::GameObject* go = world->createGameObject("Follower");
    go->transform().setPosition({-6, 3, 0});
    auto* f = go->addComponent<bgAutomove>();
    f->target = &target->transform();
    f->smoother = 3;
    seconds(0.2f);
    const float early = (go->transform().position() - V{6, 3, 0}).magnitude();
    // The follower starts 12 units from its goal, so a smaller distance shows that it has moved.
    EXPECT_LT(early, 12);
    EXPECT_GT(early, 5) << "it glides, it does not jump";
    seconds(5);
    EXPECT_NEAR((go->transform().position() - V{6, 3, 0}).magnitude(), 0, 0.01f) << "at the target's x and y, z 0";
}

TEST_F(TrapTest, FireworksRunOnRealTimeOnlyWhileTheGameIsFrozenAndHideAfterFiveSeconds) {
    engine::GameObject* go = place("hazards/firework", {0, 0, 0});
    auto* fw = go->getComponent<FireworkScript>();
    ASSERT_TRUE(fw && fw->fireWork);
    fw->_Play();
    EXPECT_TRUE(fw->play);
    EXPECT_TRUE(fw->fireWork->gameObject().activeSelf());
    seconds(6);
    EXPECT_TRUE(fw->fireWork->gameObject().activeSelf()) << "time runs: it plays on by itself, no count";
    // The timer counts only while the time scale is zero, so six normal seconds leave it at 0.
    EXPECT_FLOAT_EQ(fw->timer, 0);

    engine::Time::setTimeScale(0);
    seconds(1);
    EXPECT_GT(fw->fireWork->particleCount(), 0) << "advanced by hand while frozen";
    // With the second before it this makes 5.2 s frozen, just over the limit.
    seconds(4.2f);
    EXPECT_FALSE(fw->play);
    EXPECT_FALSE(fw->fireWork->gameObject().activeSelf()) << "hidden after 5 s of real time";

    fw->_Play();
    seconds(1);
    // The show is cut off after one second, so the timer has to be cleared and not merely left to
    // run out.
    fw->resetGO();
    EXPECT_FALSE(fw->play);
    EXPECT_FLOAT_EQ(fw->timer, 0);
    EXPECT_FALSE(fw->fireWork->gameObject().activeSelf());
    engine::Time::setTimeScale(1);
}

TEST_F(TrapTest, FireworksInAWorldNeverDrawnKeepOnlyTheirTime) {
    // Nobody sees the particles: they are left as played, and the show still ends after 5 s.
    world->setNeverDrawn(true);
    engine::GameObject* go = place("hazards/firework", {0, 0, 0});
    auto* fw = go->getComponent<FireworkScript>();
    ASSERT_TRUE(fw && fw->fireWork);
    // Time is frozen before the show starts, so the particle count read next can change only if
    // the script advances the particles itself.
    engine::Time::setTimeScale(0);
    fw->_Play();
    const int played = fw->fireWork->particleCount();
    seconds(1);
    EXPECT_EQ(fw->fireWork->particleCount(), played);
    EXPECT_TRUE(fw->play);
    // The timer still runs without drawing: 5.2 s in all passes the 5 s limit.
    seconds(4.2f);
    EXPECT_FALSE(fw->play);
    EXPECT_FALSE(fw->fireWork->gameObject().activeSelf());
    engine::Time::setTimeScale(1);
}

// The hit algorithm of a bone, driven with exact joint forces: points, damage tint, breaks,
// blood and dust thresholds, the lock, stopping hazards, and the blood switch.
#include <gtest/gtest.h>

#include <limits>

#include "engine/log/Debug.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameStatics.h"
#include "game/ragdoll/CheckBlood.h"
#include "game/ragdoll/CreateObjectPooling.h"
#include "game/ragdoll/DustManager.h"
#include "game/ragdoll/SlowMotionManager.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using namespace ragdolltest;
using engine::GameObject;

namespace {

// Layer numbers given to obstacle(). A kPlayer hit deals no damage, the two stopper layers count
// as a force of 600 even when the passed force is 0, and kDusty raises dust without needing the
// PLATFORM tag.
constexpr int kPlayer = 8, kStopper = 13, kSoftStopper = 15, kDusty = 16;

// Counts the pool entries now showing. Empty slots are skipped, so a partly filled pool can be
// counted too.
int activeEffects(const CreateObjectPooling& pool) {
    int n = 0;
    for (const auto& o : pool.objectsPool)
        if (o && o->activeSelf()) ++n;
    return n;
}

struct HitTest : RagdollFixture {
    /// A posed body in the air (no contacts of its own) with a head of maxForce 1000, the effect
    /// pools and slow motion.
    void stage(bool withHud = true, int poolSize = 3) {
        if (withHud) addHud();
        // Tests without a HUD still read curScore to show it stays 0, so score has to point at a
        // ScoreManager here as well.
        if (!withHud) score = world->createGameObject("Score")->addComponent<ScoreManager>();
        GameObject* fx = world->createGameObject("Effects");
        // The parent stays inactive while the pools and the DustManager are wired. A pool fills
        // itself from pref and maxnumOb when it starts, so both must be set before the activation
        // below.
        fx->setActive(false);
        auto pool = [&](const char* name, const char* tmpl) {
            auto* p = world->createGameObject(name, &fx->transform())->addComponent<CreateObjectPooling>();
            p->pref = engine::TemplateLibrary::get(tmpl);
            p->maxnumOb = poolSize;
            return p;
        };
        dust = pool("Dust", "effects/dust");
        blood = pool("Blood", "effects/blood");
        auto* dm = fx->addComponent<DustManager>();
        dm->obs = dust;
        dm->Bloods = blood;
        fx->setActive(true);
        slow = world->createGameObject("Slow")->addComponent<SlowMotionManager>();
        // A break slows the game for this long in real time. The tests that wait for slow motion
        // to end depend on this one second.
        slow->realtimeCDOnHit = 1;
        body = ragdoll();
        frames(1);  // bones start: colours, intro flag
        head = bone(*body, "head");
        // A round break force keeps the tables readable: the tint is ⌊255 F / 1000⌋, so F = 500
        // gives 127.
        head->maxForce = 1000;
    }

    int alpha() const { return head->colorStatus.a; }

    PlayerMovement* body = nullptr;
    CollisionControl* head = nullptr;
    CreateObjectPooling* dust = nullptr;
    CreateObjectPooling* blood = nullptr;
    SlowMotionManager* slow = nullptr;
};

// One hit on the head and what it must leave behind. Points follow the force, while breaks, blood
// and dust follow the tint alpha, with thresholds at 220, 180 and 120.
struct HitCase {
    float force;
    int points;
    int alpha;
    bool breaks, bloodSplash, dustPuff;
};

} // namespace

TEST_F(HitTest, ThresholdsOfPointsTintBreakBloodAndDust) {
    // Rows come in pairs on either side of a threshold. For F = 859, 255 × 0.859 = 219.05, cut to
    // 219, and 863 gives 220.07, cut to 220. The 863 row breaks the bone but is still below
    // maxForce, so it scores at the lower rate: ⌊86.3⌋ = 86.
    const HitCase cases[] = {
        {200, 0, 51, false, false, false},     // scores only above 200
        {210, 21, 53, false, false, false},    // ⌊0.1 F⌋ below maxForce
        {1000, 200, 255, true, true, true},    // F = maxForce: full tint, ⌊0.2 F⌋
        {1500, 300, 255, true, true, true},
        {859, 85, 219, false, true, true},     // alpha 219 does not break
        {863, 86, 220, true, true, true},      // 220 does
        {702, 70, 179, false, false, true},    // 179: no blood
        {706, 70, 180, false, true, true},     // 180: blood
        {467, 46, 119, false, false, false},   // 119: no dust
        {471, 47, 120, false, false, true},    // 120: dust
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "F = " << c.force);
        // Each case needs a fresh world, because a hit leaves a lock, a tint, a score and busy
        // effects behind. stage() comes last since it builds into the new world and replaces the
        // pointers into the old one.
        world = std::make_unique<engine::World>();
        resetStatics();
        stage();
        GameObject* ground = obstacle(0, "PLATFORM");
        head->hit(*ground, {1, 2}, c.force);
        EXPECT_EQ(score->curScore, c.points);
        EXPECT_EQ(alpha(), c.alpha);
        // The sprite stores its alpha as a fraction of 1, so it is scaled back to 255 and allowed
        // half a step of error.
        EXPECT_NEAR(head->sprStatus->color.a * 255, c.alpha, 0.5f);
        EXPECT_EQ(body->countTimeBone, c.breaks ? 1 : 0);
        EXPECT_EQ(head->sprHit->enabled(), c.breaks);
        EXPECT_EQ(slow->slowOnHit, c.breaks);
        EXPECT_EQ(activeEffects(*blood), c.bloodSplash ? 1 : 0);
        EXPECT_EQ(activeEffects(*dust), c.dustPuff ? 1 : 0);
        // The puff must appear at the contact point passed to hit(), here (1, 2).
        if (c.dustPuff) {
            for (const auto& o : dust->objectsPool) {
                if (!o->activeSelf()) continue;
                EXPECT_FLOAT_EQ(o->transform().position().x, 1);
                EXPECT_FLOAT_EQ(o->transform().position().y, 2);
            }
        }
    }
}

TEST_F(HitTest, DustOnlyFromGroundHazardsAndDustySurfaces) {
    // Four of the five surfaces raise dust with no time passing between them, so the default three
    // slots would run out and the last puff would be dropped.
    stage(true, 5);
    struct Surface {
        int layer;
        const char* tag;
        bool dusty;
    } surfaces[] = {{0, "Untagged", false}, {0, "PLATFORM", true}, {kStopper, "Untagged", true},
                    {kSoftStopper, "Untagged", true}, {kDusty, "Untagged", true}};
    // One bone for each surface: a bone that was just hit is locked and would ignore the next
    // surface.
    const char* bones[] = {"spine", "spine (1)", "leg_A", "leg_B", "arm_A"};
    for (size_t i = 0; i < std::size(surfaces); ++i) {
        SCOPED_TRACE(surfaces[i].layer);
        int before = activeEffects(*dust);
        CollisionControl* b = bone(*body, bones[i]);
        b->maxForce = 100;
        // A force of 90 against a maxForce of 100 gives ⌊229.5⌋ = 229, well over the dust
        // threshold of 120, so only the surface decides the result.
        b->hit(*obstacle(surfaces[i].layer, surfaces[i].tag), {0, 0}, 90);  // alpha 229
        EXPECT_EQ(activeEffects(*dust) - before, surfaces[i].dusty ? 1 : 0);
    }
}

// Follows one bone through its lock. Each 500 hit is worth 50 points and a tint of 127. At 0.15 s
// the tint has halved to 63 and the lock still holds; at 0.25 s the tint is gone and the bone
// scores again.
TEST_F(HitTest, ABoneIsLockedForAFifthOfASecondAfterAHit) {
    stage();
    GameObject* ground = obstacle(0, "PLATFORM");
    head->hit(*ground, {0, 0}, 500);
    EXPECT_EQ(score->curScore, 50);
    head->hit(*ground, {0, 0}, 500);
    EXPECT_EQ(score->curScore, 50) << "a second contact of the same hit scores nothing";
    seconds(0.15f);
    head->hit(*ground, {0, 0}, 500);
    EXPECT_EQ(score->curScore, 50) << "still locked";
    EXPECT_EQ(alpha(), 63) << "the tint halves after 0.1 s";
    seconds(0.1f);
    EXPECT_EQ(alpha(), 0);
    head->hit(*ground, {0, 0}, 500);
    EXPECT_EQ(score->curScore, 100) << "free again after 0.2 s";
}

// totalTemp() reports the last impact until physics steps, then goes back to the joint's reaction
// force. The hits below run with no frame between them, so each reading belongs to the hit just
// made.
TEST_F(HitTest, TheMeasuredForceIsTheLatestImpactsUntilTheNextStepThenTheJoints) {
    stage();
    engine::PhysicsWorld& physics = world->system<engine::PhysicsWorld>();
    body->_ADDFORCE(1);
    frames(10);  // in flight: the joints pull
    const float joint = head->hingeJoint2D->reactionForce().magnitude();
    EXPECT_GT(joint, 0);
    EXPECT_FLOAT_EQ(head->totalTemp(), joint);

    const long step = physics.stepCount();
    head->hit(*obstacle(kPlayer), {0, 0}, 5000);
    EXPECT_EQ(head->totalTemp(), 0) << "the body's own parts measure nothing";
    // Clears the lock by hand. Waiting it out would take frames, and a physics step would replace
    // the impact reading with the joint's.
    head->blockdame = false;
    head->hit(*obstacle(kStopper), {0, 0}, 0);
    EXPECT_EQ(head->totalTemp(), 600);
    head->hit(*obstacle(0), {0, 0}, 800);
    // A hit refused by the lock sets the reading to 0; the 600 from the stopper before it does not
    // linger.
    EXPECT_EQ(head->totalTemp(), 0) << "turned away by the lock";
    head->blockdame = false;
    head->hit(*obstacle(0), {0, 0}, 500);
    EXPECT_EQ(head->totalTemp(), 500);
    while (physics.stepCount() == step) frames(1);
    EXPECT_FLOAT_EQ(head->totalTemp(), head->hingeJoint2D->reactionForce().magnitude()) << "the joint again after a step";
}

TEST_F(HitTest, OtherBonesOfTheBodyDealNoDamage) {
    stage();
    // Five times maxForce would break the head if it came from any damaging surface. From the
    // body's own layer it must not even set the lock.
    head->hit(*obstacle(kPlayer), {0, 0}, 5000);
    EXPECT_EQ(score->curScore, 0);
    EXPECT_FALSE(head->blockdame);
    EXPECT_EQ(body->countTimeBone, 0);
}

TEST_F(HitTest, StopperTouchWhileRestingNearlyStopsTheBodyAndRestartsTheCountdown) {
    stage();
    body->checking = true;
    body->dame = false;  // resting: the countdown runs
    body->timer = 1;
    // The passed force is 0, so whatever happens here comes from the layer alone. The velocity is
    // set to (1, 1), not to zero.
    head->hit(*obstacle(kStopper), {0, 0}, 0);
    EXPECT_FLOAT_EQ(body->rg2d->velocity().x, 1);
    EXPECT_FLOAT_EQ(body->rg2d->velocity().y, 1);
    EXPECT_EQ(score->curScore, 0) << "no damage while resting";
    frames(1);
    // The speed √(1² + 1²) = 1.41 is enough to count as motion, which puts the timer back from 1
    // to 3 and turns damage on again.
    EXPECT_FLOAT_EQ(body->timer, 3) << "speed 1.41 counts as moving";
    EXPECT_TRUE(body->dame);

    // In flight a stopper hit counts as a force of 600.
    head->hit(*obstacle(kSoftStopper), {0, 0}, 0);
    EXPECT_EQ(score->curScore, 60);
}

TEST_F(HitTest, WithBloodHiddenBreaksLocksSlowMotionAndTintStillRun) {
    stage();
    CheckBlood::blood = false;
    GameObject* ground = obstacle(0, "PLATFORM");
    head->hit(*ground, {0, 0}, 1000);
    EXPECT_EQ(score->curScore, 200);
    EXPECT_EQ(body->countTimeBone, 1);
    EXPECT_EQ(alpha(), 255);
    EXPECT_TRUE(head->sprHit->enabled());
    EXPECT_TRUE(slow->slowOnHit);
    EXPECT_EQ(activeEffects(*blood), 0) << "only the splashes follow the switch";
    EXPECT_EQ(activeEffects(*dust), 1);
    // The lock runs on game time, which the break slowed down for a second.
    seconds(0.25f);
    EXPECT_TRUE(head->blockdame);
    seconds(1);
    EXPECT_FALSE(slow->slowOnHit);
    EXPECT_FALSE(head->blockdame);
    head->hit(*ground, {0, 0}, 1000);
    EXPECT_EQ(score->curScore, 400) << "the bone scores again after its lock";
    EXPECT_EQ(body->countTimeBone, 2);
}

// Without a HUD the bone has its intro flag set. The hit still breaks it, but gives no points and
// no slow motion.
TEST_F(HitTest, WithoutAHudNothingScoresOrSlowsDown) {
    stage(false);
    EXPECT_TRUE(head->intro);
    head->hit(*obstacle(0, "PLATFORM"), {0, 0}, 1000);
    EXPECT_EQ(score->curScore, 0);
    EXPECT_EQ(body->countTimeBone, 1);
    EXPECT_FALSE(slow->slowOnHit);
}

TEST_F(HitTest, AbsurdOrNonFiniteForcesCannotWrapTheScore) {
    struct Case {
        float force;
        // At the normal rate 1e12 would be worth 2e11 points, far beyond an int32, so a hit is
        // capped at 20,000,000. Infinity and NaN score nothing.
        int points;
    } cases[] = {{1e12f, 20'000'000}, {std::numeric_limits<float>::infinity(), 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.force);
        world = std::make_unique<engine::World>();
        resetStatics();
        stage();
        head->hit(*obstacle(0, "PLATFORM"), {0, 0}, c.force);
        EXPECT_EQ(score->curScore, c.points);
    }
}

// Runs with vibration on and off: the log line shows which branch was taken, and the effect on the
// bones must be the same in both.
TEST_F(HitTest, AnExtremeForceXraysEveryBoneForASecond) {
    for (bool vibrate : {true, false}) {
        SCOPED_TRACE(vibrate);
        world = std::make_unique<engine::World>();
        resetStatics();
        engine::Prefs::SetString("savedata", vibrate ? R"({"onVibra": true})" : R"({"onVibra": false})");
        stage();
        engine::LogCapture log;
        head->hit(*obstacle(0), {0, 0}, 2e6f);
        EXPECT_EQ(log.count(vibrate ? "==== rung bần bật" : "==== tat rung"), 1);
        // Only the head was hit, yet each bone in the body's list must be locked, fully tinted and
        // showing its hit sprite.
        for (const auto& cc : body->collisionControl) {
            EXPECT_TRUE(cc->blockdame);
            EXPECT_TRUE(cc->sprHit->enabled());
            EXPECT_EQ(cc->colorStatus.a, 255);
        }
        // Just past the one-second hold, when the locks, the sprites and the body-wide flag must
        // all be cleared again.
        seconds(1.05f);
        for (const auto& cc : body->collisionControl) {
            EXPECT_FALSE(cc->blockdame);
            EXPECT_FALSE(cc->sprHit->enabled());
        }
        EXPECT_FALSE(body->isShowBoneall);
    }
}

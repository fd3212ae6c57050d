#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/Physics2D.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsTest, BegunContactIsReportedOncePerPairWithPointsAndApproachVelocity) {
    BoxCollider2D* floor = ground();  // top at y = 0
    auto* floorLog = floor->gameObject().addComponent<ContactLog>();
    // The collider sits on a child of the body: both objects hear the contact.
    GameObject* bodyObject = object("faller", {0, 2.25f});
    auto* rb = bodyObject->addComponent<Rigidbody2D>();
    auto* bodyLog = bodyObject->addComponent<ContactLog>();
    GameObject* shape = object("shape", {0, 2.25f}, &bodyObject->transform());
    auto* circle = shape->addComponent<CircleCollider2D>();
    circle->setRadius(0.25f);
    auto* shapeLog = shape->addComponent<ContactLog>();
    EXPECT_EQ(circle->attachedRigidbody(), rb);

    steps(80);  // falls 2 m, lands at about 0.64 s, then rests
    for (ContactLog* log : {bodyLog, shapeLog}) {
        ASSERT_EQ(log->count("enter"), 1);
        const ContactEvent& e = *log->first("enter");
        EXPECT_EQ(e.other, "ground");
        EXPECT_EQ(e.own, circle) << "otherCollider is the receiving side's collider";
        EXPECT_GE(e.contactCount, 1);
        EXPECT_NEAR(e.point.y, 0, 0.05f);
        EXPECT_NEAR(e.normal.y, 1, 1e-3f) << "points from the ground toward the ball";
        float fallSpeed = std::sqrt(2 * kG * 2.0f);
        EXPECT_NEAR(e.relativeVelocity.y, fallSpeed, 0.05f * fallSpeed) << "ground's velocity minus the ball's";
        EXPECT_GT(log->count("stay"), 30) << "a stay every step while resting";
        EXPECT_EQ(log->count("exit"), 0);
    }
    ASSERT_EQ(floorLog->count("enter"), 1);
    const ContactEvent& g = *floorLog->first("enter");
    EXPECT_EQ(g.other, "shape");
    EXPECT_LT(g.relativeVelocity.y, -5) << "seen from the ground the ball comes down";
    EXPECT_NEAR(g.normal.y, -1, 1e-3f);

    // Lift the ball off by code: the pair ends.
    int staysBefore = shapeLog->count("stay");
    bodyObject->transform().setPosition({0, 3, 0});
    steps(2);
    EXPECT_EQ(shapeLog->count("exit"), 1);
    EXPECT_EQ(floorLog->count("exit"), 1);
    EXPECT_LE(shapeLog->count("stay"), staysBefore + 1);
}

TEST_F(PhysicsTest, TriggersReportEnterStayEachStepAndExitOnBothSides) {
    auto* zone = object("zone", {0, 0})->addComponent<BoxCollider2D>();
    zone->setSize({4, 1});
    zone->setIsTrigger(true);
    auto* zoneLog = zone->gameObject().addComponent<ContactLog>();
    Rigidbody2D* rb = ball({0, 1.5f}, 0.1f);
    auto* ballLog = rb->gameObject().addComponent<ContactLog>();

    int inside = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        if (zone->isTouching(*rb->gameObject().getComponent<Collider2D>())) ++inside;
    }
    EXPECT_LT(rb->position().y, -2) << "a trigger does not stop the ball";
    for (ContactLog* log : {zoneLog, ballLog}) {
        EXPECT_EQ(log->count("trigger-enter"), 1);
        EXPECT_EQ(log->count("trigger-exit"), 1);
        EXPECT_EQ(log->count("trigger-stay"), inside - 1) << "every step inside but the entering one";
        EXPECT_EQ(log->count("enter"), 0);
    }
    EXPECT_GT(inside, 3);
    EXPECT_EQ(zoneLog->first("trigger-enter")->other, "ball");
    EXPECT_EQ(ballLog->first("trigger-enter")->other, "zone");
}

TEST_F(PhysicsTest, IgnoredLayerPairsNeverCollideAndChangesApplyAtRunTime) {
    constexpr int kPlayer = 8, kGround = 10;
    BoxCollider2D* floor = ground();
    floor->gameObject().setLayer(kGround);
    Rigidbody2D* ignored = ball({-2, 0.5f}, 0.25f, "ignored");
    ignored->gameObject().setLayer(kPlayer);
    auto* ignoredLog = ignored->gameObject().addComponent<ContactLog>();
    Rigidbody2D* resting = ball({2, 0.5f}, 0.25f, "resting");  // Default layer

    Physics2D::ignoreLayerCollision(kPlayer, kGround);
    EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(kGround, kPlayer)) << "symmetric";
    EXPECT_FALSE(Physics2D::getIgnoreLayerCollision(0, kGround));
    steps(40);
    EXPECT_LT(ignored->position().y, -1) << "fell through the ground";
    EXPECT_EQ(ignoredLog->count("enter"), 0);
    EXPECT_NEAR(resting->position().y, 0.25f, 0.02f);

    // Ignoring Default against the ground at run time drops the ball that rests on it.
    auto* restingLog = resting->gameObject().addComponent<ContactLog>();
    Physics2D::ignoreLayerCollision(0, kGround);
    steps(20);
    EXPECT_LT(resting->position().y, -0.3f) << "an existing contact ends once the pair is ignored";
    EXPECT_EQ(restingLog->count("exit"), 1);

    // Collisions restored: a new ball lands and stays.
    Physics2D::ignoreLayerCollision(0, kGround, false);
    Rigidbody2D* late = ball({0, 0.5f}, 0.25f, "late");
    steps(40);
    EXPECT_NEAR(late->position().y, 0.25f, 0.02f);
}

// Destroys its own object on the first contact, as a meteor or a projectile does.
class DestroyOnHit : public Behaviour {
public:
    void onCollisionEnter2D(const Collision2D&) override { gameObject().world().destroy(&gameObject()); }
};

// Before each step, casts through the meteor's column and notes what it sees.
class Probe : public Behaviour {
public:
    Ref<GameObject> meteor;
    struct Sample {
        bool destroyed;
        bool hit;
        size_t objects;
    };
    std::vector<Sample> samples;
    void fixedUpdate() override {
        RaycastHit2D hit = Physics2D::linecast({0, 1}, {0, 0.01f});
        samples.push_back({!meteor, static_cast<bool>(hit), gameObject().world().objectCount()});
    }
};

TEST_F(PhysicsTest, DestroyedObjectStopsCollidingAtOnce) {
    BoxCollider2D* floor = ground();
    auto* floorLog = floor->gameObject().addComponent<ContactLog>();
    Rigidbody2D* meteor = ball({0, 0.6f}, 0.25f, "meteor");
    meteor->gameObject().addComponent<DestroyOnHit>();
    auto* probe = world.createGameObject("probe")->addComponent<Probe>();
    probe->meteor = &meteor->gameObject();
    size_t objects = world.objectCount();

    // Frames of five steps: the hit comes inside a frame, whose later steps must not see the meteor.
    for (int i = 0; i < 6; ++i) world.frame(5 * kStep);
    EXPECT_EQ(world.objectCount(), objects - 1);
    ASSERT_EQ(floorLog->count("enter"), 1);
    long hitStep = floorLog->first("enter")->step;
    EXPECT_EQ(floorLog->count("exit"), 1) << "the ground hears that the contact ended";
    for (const ContactEvent& e : floorLog->events) {
        if (e.kind == "stay") {
            EXPECT_LT(e.step, hitStep) << "no stay after the hit";
        }
    }

    int sameFrame = 0;
    for (const Probe::Sample& s : probe->samples) {
        if (!s.destroyed) continue;
        EXPECT_FALSE(s.hit) << "a destroyed object is not hit by casts";
        if (s.objects == objects) ++sameFrame;
    }
    EXPECT_GT(sameFrame, 0) << "some steps ran between the destroy and the removal";
}

// Destroys a target from update, between physics steps.
class DestroyInUpdate : public Behaviour {
public:
    Ref<GameObject> target;
    void update() override {
        if (target) gameObject().world().destroy(target.get());
    }
};

TEST_F(PhysicsTest, ContactEndCausedDuringUpdateIsDeliveredBeforeTheObjectGoes) {
    BoxCollider2D* floor = ground();
    auto* floorLog = floor->gameObject().addComponent<ContactLog>();
    Rigidbody2D* rb = ball({0, 0.3f});
    steps(10);
    ASSERT_EQ(floorLog->count("enter"), 1);
    auto* killer = world.createGameObject("killer")->addComponent<DestroyInUpdate>();
    killer->target = &rb->gameObject();
    size_t objects = world.objectCount();
    world.frame(0.001f);  // too short for a physics step
    EXPECT_EQ(physics().stepCount(), 10);
    EXPECT_EQ(floorLog->count("exit"), 1) << "delivered after the late updates of the same frame";
    EXPECT_EQ(world.objectCount(), objects - 1);
}

TEST_F(PhysicsTest, BodyTypeSwitchKeepsTouchingPairs) {
    Rigidbody2D* platform = box({0, 0}, {2, 0.2f}, "platform");
    platform->setIsKinematic(true);
    Rigidbody2D* rider = ball({0, 0.35f}, 0.25f, "rider");
    auto* log = rider->gameObject().addComponent<ContactLog>();
    steps(10);
    ASSERT_EQ(log->count("enter"), 1);
    platform->setIsKinematic(false);  // Box2D rebuilds the platform's contacts
    steps(10);
    EXPECT_LT(platform->position().y, -0.15f) << "now falls";
    EXPECT_EQ(log->count("enter"), 1) << "no new enter for a pair that kept touching";
    EXPECT_EQ(log->count("exit"), 0);
}

TEST_F(PhysicsTest, DisabledColliderLeavesAndReturns) {
    BoxCollider2D* floor = ground();
    Rigidbody2D* rb = ball({0, 0.3f});
    auto* log = rb->gameObject().addComponent<ContactLog>();
    steps(20);
    EXPECT_EQ(log->count("enter"), 1);
    floor->setEnabled(false);
    steps(1);
    EXPECT_EQ(log->count("exit"), 1);
    EXPECT_EQ(floor->shapeCount(), 0);
    steps(10);
    EXPECT_LT(rb->position().y, 0);
    floor->setEnabled(true);
    EXPECT_EQ(floor->shapeCount(), 1);
}

// On its first stay, gives another object a contact log (as a script that arms a neighbour).
class ArmOnStay : public Behaviour {
public:
    GameObject* target = nullptr;
    ContactLog* added = nullptr;
    long addedAt = -1;
    void onCollisionStay2D(const Collision2D&) override {
        if (added) return;
        added = target->addComponent<ContactLog>();
        addedAt = gameObject().world().system<PhysicsWorld>().stepCount();
    }
};

// A behaviour that reads no contacts: its object's pairs need no stays.
class Deaf : public Behaviour {};

TEST_F(PhysicsTest, StaysReachListenersAddedLaterAndStopWithTheirPair) {
    ground();
    Rigidbody2D* heard = ball({-2, 0.25f}, 0.25f, "heard");
    Rigidbody2D* quiet = ball({2, 0.25f}, 0.25f, "quiet");
    auto* heardLog = heard->gameObject().addComponent<ContactLog>();
    quiet->gameObject().addComponent<Deaf>();
    steps(10);
    const int heardBefore = heardLog->count("stay");
    EXPECT_GE(heardBefore, 8);

    // A listener added to a resting ball hears a stay from the next step on, every step.
    auto* lateLog = quiet->gameObject().addComponent<ContactLog>();
    steps(5);
    EXPECT_EQ(lateLog->count("stay"), 5);
    EXPECT_EQ(lateLog->count("enter"), 0) << "the pair began before the listener came";
    EXPECT_EQ(heardLog->count("stay"), heardBefore + 5);

    // Lifted off, the pair ends and its stays stop; landing again begins a new one.
    quiet->setPosition({2, 3});
    steps(3);
    EXPECT_EQ(lateLog->count("exit"), 1);
    EXPECT_EQ(lateLog->count("stay"), 5);
    steps(60);
    EXPECT_EQ(lateLog->count("enter"), 1);
    EXPECT_GT(lateLog->count("stay"), 20);
    EXPECT_EQ(heardLog->count("exit"), 0);
}

TEST_F(PhysicsTest, ListenerAddedDuringStaysHearsTheLaterPairsOfTheSameStep) {
    ground();
    // The arming ball lands first, so its pair comes before the other's.
    Rigidbody2D* arming = ball({-2, 0.25f}, 0.25f, "arming");
    steps(3);
    Rigidbody2D* armed = ball({2, 0.25f}, 0.25f, "armed");
    steps(3);
    auto* arm = arming->gameObject().addComponent<ArmOnStay>();
    arm->target = &armed->gameObject();
    steps(1);
    ASSERT_NE(arm->added, nullptr);
    ASSERT_EQ(arm->added->count("stay"), 1) << "the armed ball's pair is delivered after the arming one's";
    EXPECT_EQ(arm->added->first("stay")->step, arm->addedAt);
}

} // namespace

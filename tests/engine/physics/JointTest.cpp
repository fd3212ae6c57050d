/*
 * Checks joints by the forces, angles and positions they produce: hinges that carry a load, stop
 * at limits or lose their connected body, welds that hold or break, and motors that drive wheels.
 * A test builds bodies with the fixture's helpers, adds a joint to one of them, connects it to
 * another or to the world, and reads the result after a set number of fixed steps. The
 * parameterised tests run one scene per row of their table, so a new case needs only a new row.
 */
#include "PhysicsFixture.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/WheelJoint2D.h"

using namespace physics_test;

namespace {

struct HangingLoad {
    float mass;
    bool toStaticBody;  // hinge to a static Rigidbody2D, else to a point in the world
};

class HingeLoad : public PhysicsTest, public ::testing::WithParamInterface<HangingLoad> {};

TEST_P(HingeLoad, ReactionForceCarriesTheHangingWeight) {
    const HangingLoad load = GetParam();
    Rigidbody2D* ceiling = nullptr;
    if (load.toStaticBody) {
        ceiling = box({0, 1}, {1, 0.2f}, "ceiling");
        ceiling->setBodyType(RigidbodyType2D::Static);
    }
    Rigidbody2D* weight = box({0, 0}, {0.2f, 1}, "weight");
    weight->setMass(load.mass);
    auto* hinge = weight->gameObject().addComponent<HingeJoint2D>();
    // The anchor is in the weight's own space: half of its 1 m height up, at the middle of the top
    // edge. The pin is straight above the centre of mass, so gravity has no lever arm and no
    // sideways force is expected.
    hinge->setAnchor({0, 0.5f});
    hinge->setConnectedBody(ceiling);

    steps(30);
    Vector2 f = hinge->reactionForce();
    // 2 kg needs 19.62 N and 4 kg needs 39.24 N; the tolerance is one percent of that.
    EXPECT_NEAR(f.y, load.mass * kG, 0.01f * load.mass * kG) << "newtons, upward on the hanging body";
    EXPECT_NEAR(f.x, 0, 0.01f);
    EXPECT_NEAR(weight->position().y, 0, 1e-3f) << "the pin holds";
}

INSTANTIATE_TEST_SUITE_P(Loads, HingeLoad, ::testing::Values(HangingLoad{2, false}, HangingLoad{4, false}, HangingLoad{2, true}));

TEST_F(PhysicsTest, HingeLimitsHoldUnderLoadAndChangeAtRunTime) {
    // Horizontal beams pinned at their left ends; gravity turns them clockwise onto the limit.
    struct Row {
        float mass;
        Rigidbody2D* beam;
        HingeJoint2D* hinge;
    };
    std::vector<Row> rows{{1, nullptr, nullptr}, {5, nullptr, nullptr}};
    float y = 0;
    for (Row& r : rows) {
        r.beam = box({0.5f, y}, {1, 0.1f}, "beam");
        r.beam->setMass(r.mass);
        r.hinge = r.beam->gameObject().addComponent<HingeJoint2D>();
        r.hinge->setAnchor({-0.5f, 0});
        r.hinge->setUseLimits(true);
        r.hinge->setLimits(-10, 10);
        // A beam reaches at most 1 m from its pin, so beams 3 m apart cannot touch while they
        // turn.
        y += 3;
    }
    steps(100);
    for (const Row& r : rows) {
        EXPECT_NEAR(r.hinge->jointAngle(), -10, 0.5f) << r.mass << " kg";
        EXPECT_NEAR(r.beam->rotation(), -10, 0.5f);
        // Gravity acts at the beam's centre, 0.5 m from the pin. Tilted by 10 degrees, the lever
        // arm is 0.5 * cos(10°) = 0.492 m, so the 1 kg beam needs about 4.83 N m and the 5 kg beam
        // about 24.2 N m.
        float holding = r.mass * kG * 0.5f * std::cos(10 * kDeg2Rad);
        EXPECT_NEAR(r.hinge->reactionTorque(), holding, 0.03f * holding) << "the limit carries the beam";
    }

    // Only the first beam gets a wider limit. The second keeps its old one and shows that the
    // change stays with one joint.
    rows[0].hinge->setLimits(-45, 10);
    steps(100);
    EXPECT_NEAR(rows[0].hinge->jointAngle(), -45, 0.5f);
    EXPECT_NEAR(rows[1].hinge->jointAngle(), -10, 0.5f);
}

struct BreakCase {
    float breakForce;
    bool breaks;
};

class WeldBreak : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(WeldBreak, BreaksOnlyPastItsBreakForce) {
    const BreakCase c = GetParam();
    Rigidbody2D* ceiling = box({0, 1}, {1, 0.2f}, "ceiling");
    ceiling->setBodyType(RigidbodyType2D::Static);
    Rigidbody2D* part = box({0, 0}, {0.4f, 0.4f}, "part");
    part->setMass(2);  // hangs with 19.6 N
    auto* weld = part->gameObject().addComponent<FixedJoint2D>();
    weld->setConnectedBody(ceiling);
    weld->setAnchor({0, 0.5f});
    weld->setBreakForce(c.breakForce);
    int breaks = 0;
    // Counting the calls, rather than setting a flag, also catches a break that is reported twice.
    weld->onJointBreak = [&](Joint2D& j) {
        ++breaks;
        EXPECT_EQ(&j, weld);
    };
    // The Ref turns false when the joint is destroyed, so it can be asked after the step, when the
    // raw pointer may no longer be followed.
    Ref<FixedJoint2D> ref = weld;

    steps(1);
    EXPECT_EQ(!ref, c.breaks) << "decided after the first step that loads it";
    EXPECT_EQ(breaks, c.breaks ? 1 : 0);
    EXPECT_EQ(part->gameObject().getComponent<FixedJoint2D>() == nullptr, c.breaks) << "removed at the end of the frame";

    // Half a second of free fall is more than 1.2 m. Added to the starting gap of 1 m, that is
    // well past the 1.5 m asked for below.
    steps(25);
    EXPECT_EQ(breaks, c.breaks ? 1 : 0);
    float gap = ceiling->position().y - part->position().y;
    if (c.breaks) {
        EXPECT_GT(gap, 1.5f) << "the part fell away";
    } else {
        EXPECT_NEAR(gap, 1, 1e-3f);
    }
}

// The part's weight, 2 * 9.81 = 19.62 N, lies between the two break forces.
INSTANTIATE_TEST_SUITE_P(Forces, WeldBreak, ::testing::Values(BreakCase{10, true}, BreakCase{50, false}));

struct MotorCase {
    bool motorOn;
    float speed;      // deg/s
    float direction;  // expected sign of the travel, 0 for none
};

class WheelMotor : public PhysicsTest, public ::testing::WithParamInterface<MotorCase> {};

TEST_P(WheelMotor, DrivesTheVehicle) {
    const MotorCase c = GetParam();
    ground();
    Rigidbody2D* chassis = box({0, 0.8f}, {1.6f, 0.3f}, "chassis");
    std::vector<WheelJoint2D*> joints;
    for (float x : {-0.6f, 0.6f}) {
        Rigidbody2D* wheel = ball({x, 0.45f}, 0.25f, "wheel");
        auto* j = chassis->gameObject().addComponent<WheelJoint2D>();
        j->setConnectedBody(wheel);
        // In chassis space: 0.8 - 0.35 = 0.45, the height the wheel's centre starts at, so the
        // joint begins with no offset to correct.
        j->setAnchor({x, -0.35f});
        j->setSuspension({0.7f, 4, 90});
        j->setMotor({c.speed, 50});
        j->setUseMotor(c.motorOn);
        joints.push_back(j);
    }
    // At 720 deg/s, or 12.6 rad/s, a 0.25 m wheel rolls at about 3.1 m/s. Two seconds take the
    // vehicle at most some 6.3 m, which keeps it on the ground box that ends 10 m from the origin.
    steps(100);
    float travel = chassis->position().x;
    if (c.direction == 0) {
        EXPECT_NEAR(travel, 0, 0.05f);
    } else {
        // A negative speed turns the wheels clockwise and rolls the vehicle towards +x, so the
        // product is positive when it goes the expected way.
        EXPECT_GT(travel * c.direction, 1.0f) << "metres in two seconds";
        EXPECT_GT(joints[0]->jointSpeed() * c.speed, 0) << "the wheel spins the way the motor drives it";
    }
    EXPECT_NEAR(chassis->rotation(), 0, 5) << "stays on its wheels";
}

INSTANTIATE_TEST_SUITE_P(Motors, WheelMotor,
                         ::testing::Values(MotorCase{true, -720, 1}, MotorCase{true, 720, -1}, MotorCase{false, -720, 0}));

TEST_F(PhysicsTest, JointsOfADestroyedBodyGoWithIt) {
    Rigidbody2D* top = box({0, 1}, {0.3f, 0.3f}, "top");
    top->setBodyType(RigidbodyType2D::Static);
    Rigidbody2D* bottom = box({0, 0}, {0.3f, 0.3f}, "bottom");
    auto* hinge = bottom->gameObject().addComponent<HingeJoint2D>();
    hinge->setConnectedBody(top);
    hinge->setAnchor({0, 0.5f});
    Ref<HingeJoint2D> ref = hinge;
    steps(5);
    EXPECT_NEAR(bottom->position().y, 0, 1e-3f);

    world.destroy(&top->gameObject());
    // No step is run before this check: the joint has to be gone by the time destroy() returns.
    EXPECT_FALSE(ref) << "the joint on the other object is destroyed with the body it holds";
    steps(20);
    // 20 steps are 0.4 s, in which a free body falls about 0.8 m.
    EXPECT_LT(bottom->position().y, -0.5f) << "free to fall";
}

} // namespace

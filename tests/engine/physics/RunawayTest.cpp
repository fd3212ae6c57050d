// Values Box2D cannot take and states it cannot recover from: the engine refuses the first at its
// setters and stops bodies in the second after the step, so no frame aborts or spins for ever.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/log/Debug.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace physics_test;

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Six floats make up the state. std::isfinite is false for NaN and for both infinities, so one bad
// component is enough to fail the check.
bool finiteState(const Rigidbody2D& rb) {
    return std::isfinite(rb.position().x) && std::isfinite(rb.position().y) && std::isfinite(rb.rotation()) &&
           std::isfinite(rb.velocity().x) && std::isfinite(rb.velocity().y) && std::isfinite(rb.angularVelocity());
}

} // namespace

// Each setter gets its own ball, so one refusal cannot disturb the next case, and the ball must
// then go on falling as if the call had never been made.
TEST_F(PhysicsTest, NonFiniteValuesAreRefusedAtTheSettersWithOneLinePerBody) {
    struct Case {
        // The text is pasted into the expected log line, so it has to match the engine's wording.
        // Two rows say "force" because both force calls report under that word.
        const char* what;
        std::function<void(Rigidbody2D&)> set;
    };
    const std::vector<Case> cases = {
        {"velocity", [](Rigidbody2D& rb) { rb.setVelocity({kNan, 0}); }},
        {"angular velocity", [](Rigidbody2D& rb) { rb.setAngularVelocity(kInf); }},
        {"position", [](Rigidbody2D& rb) { rb.setPosition({0, kNan}); }},
        {"rotation", [](Rigidbody2D& rb) { rb.setRotation(-kInf); }},
        {"force", [](Rigidbody2D& rb) { rb.addForce({kInf, 0}); }},
        {"force", [](Rigidbody2D& rb) { rb.addForceAtPosition({1, 0}, {kNan, 0}, ForceMode2D::Impulse); }},
        {"torque", [](Rigidbody2D& rb) { rb.addTorque(kNan); }},
        {"mass", [](Rigidbody2D& rb) { rb.setMass(kNan); }},
        {"inertia", [](Rigidbody2D& rb) { rb.setInertia(kInf); }},
        {"gravity scale", [](Rigidbody2D& rb) { rb.setGravityScale(kNan); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Balls of radius 0.25 stand 3 units apart (x = 0, 3, 6 up to 27) and fall straight down,
        // so they never touch.
        Rigidbody2D* rb = ball({3.0f * static_cast<float>(n++), 5}, 0.25f, std::string("ball ") + c.what);
        steps(1);
        engine::LogCapture log;
        c.set(*rb);
        // The same bad call again: the count below must still be 1, which shows that a repeat on
        // the same body adds no line.
        c.set(*rb);
        EXPECT_EQ(log.count(std::string("a non-finite ") + c.what + " was ignored"), 1);
        // Read after the refused calls. Had a NaN got into the position, the less-than check below
        // would fail too, since a comparison with NaN is false.
        const float y = rb->position().y;
        steps(10);
        EXPECT_TRUE(finiteState(*rb));
        EXPECT_LT(rb->position().y, y) << "the body still falls as before";
        EXPECT_TRUE(rb->simulated());
    }
    // Refusing a value is not halting a body: after all ten cases the world's count is still zero.
    EXPECT_EQ(physics().haltedBodies(), 0);
}

// Only the lower body is spun, yet both ends of the joint must be halted, while a ball that is not
// part of it keeps falling.
TEST_F(PhysicsTest, AHingeAnchoredFarOffStopsItsBodiesInsteadOfFlingingThem) {
    ground();
    Rigidbody2D* upper = box({0, 2}, {0.2f, 0.6f}, "upper");
    Rigidbody2D* lower = box({0, 1.2f}, {0.2f, 0.6f}, "lower");
    auto* hinge = lower->gameObject().addComponent<HingeJoint2D>();
    hinge->setConnectedBody(upper);
    // At 90 degrees a second, about 1.57 radians, a point 1000 units out moves at roughly 1570
    // units a second, far more than the joint can hold together.
    hinge->setAnchor({1000, 0});
    lower->setAngularVelocity(90);  // a turn of the body swings the far anchor by tens of units a step
    Rigidbody2D* bystander = ball({5, 3}, 0.25f, "bystander");

    // Opened before the loop, because the error is logged during the very step that halts the
    // bodies.
    engine::LogCapture log;
    int stepsTaken = 0;
    // The cap of 100 lies above the limit of 60 checked below, so if no halt comes the test fails
    // there instead of looping for ever.
    while (physics().haltedBodies() == 0 && stepsTaken < 100) {
        steps(1);
        ++stepsTaken;
    }
    EXPECT_LT(stepsTaken, 60) << "found while the bodies are still near";
    EXPECT_TRUE(log.contains("physics: the joint between 'upper' and 'lower' is torn")) << log.lines().size();
    EXPECT_EQ(physics().haltedBodies(), 2);
    for (Rigidbody2D* rb : {upper, lower}) {
        EXPECT_FALSE(rb->simulated());
        EXPECT_TRUE(finiteState(*rb));
        EXPECT_LT(std::fabs(rb->position().x), 30) << "stopped where it last stood, not out where it was flung";
        EXPECT_EQ(rb->velocity().magnitude(), 0);
    }
    // Taken after the halt, so the fall measured over the next 20 steps proves that the world
    // still runs with two halted bodies in it.
    const float y = bystander->position().y;
    steps(20);
    EXPECT_LT(bystander->position().y, y) << "the rest of the world goes on";
    EXPECT_TRUE(bystander->simulated());
    EXPECT_EQ(physics().haltedBodies(), 2) << "stopped once, logged once";
}

// The bad speed arises inside the step, where no setter can refuse it, so this covers the check
// made after the step.
TEST_F(PhysicsTest, ABodyDrivenToNonFiniteSpeedIsStoppedAtItsLastSanePose) {
    Rigidbody2D* rb = ball({0, 3});
    // The small mass is what causes the overflow: 3e38 still fits a float (the limit is about
    // 3.4e38), but divided by 0.001 it becomes 3e41, which is infinity.
    rb->setMass(1e-3f);
    steps(2);
    // Recorded after two ordinary steps, so there is a good pose to fall back to. The ball has no
    // sideways motion until the force, hence the check on x.
    const Vector2 before = rb->position();
    engine::LogCapture log;
    rb->addForce({3e38f, 0});  // finite, but a step turns it into an infinite speed
    steps(1);
    EXPECT_TRUE(log.contains("'ball' has a non-finite position or velocity")) << log.lines().size();
    EXPECT_FALSE(rb->simulated());
    EXPECT_TRUE(finiteState(*rb));
    EXPECT_NEAR(rb->position().x, before.x, 0.5f);
    const Vector3 drawn = rb->transform().position();
    EXPECT_TRUE(std::isfinite(drawn.x) && std::isfinite(drawn.y)) << "no non-finite pose reaches the transform";
    // Nothing is asserted afterwards: the world only has to get through further steps with the
    // halted body in it.
    steps(5);
}

TEST_F(PhysicsTest, ShapesPastReachAreLeftOutWithAnErrorAndNothingAborts) {
    // Box2D's time-of-impact code asserts on a box of 1e20 and never converges on a huge radius.
    struct Case {
        const char* name;
        // Hands the collider back so that its shape count can be read once the steps are done.
        std::function<Collider2D*(GameObject&)> add;
    };
    const std::vector<Case> cases = {
        {"box 1e20", [](GameObject& go) { auto* c = go.addComponent<BoxCollider2D>(); c->setSize({1e20f, 1e20f}); return c; }},
        {"circle 1e38", [](GameObject& go) { auto* c = go.addComponent<CircleCollider2D>(); c->setRadius(1e38f); return c; }},
        {"edge radius 1e38",
         [](GameObject& go) {
             auto* c = go.addComponent<EdgeCollider2D>();
             c->setPoints({{-3, 0}, {3, 0}});
             c->setEdgeRadius(1e38f);
             return c;
         }},
        {"polygon point 1e30",
         [](GameObject& go) {
             auto* c = go.addComponent<PolygonCollider2D>();
             // A single corner out of range is enough: the whole polygon is left out, not just
             // that corner.
             c->setPoints({{0, 0}, {1e30f, 0}, {0, 1}});
             return c;
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world and nothing is destroyed, so each gets its own column: x = 0,
        // 20, 40 and 60.
        const float x = 20.0f * static_cast<float>(n++);
        engine::LogCapture log;
        Collider2D* huge = c.add(*object(std::string("huge ") + c.name, {x, 0}));
        Rigidbody2D* falling = ball({x, 2}, 0.25f, std::string("falling on ") + c.name);
        // Continuous collision sends the ball through the time-of-impact code, which an oversized
        // shape would break if it had reached Box2D.
        falling->setContinuousCollision(true);
        steps(60);
        EXPECT_EQ(huge->shapeCount(), 0);
        // Still 1 after 60 steps: the error comes once, not on every step. The capture is made
        // anew for each case, so earlier cases do not add to it.
        EXPECT_EQ(log.count("shape(s) left out: a size, offset or rounding is not finite or is over 10000 units"), 1);
        EXPECT_TRUE(finiteState(*falling));
    }
}

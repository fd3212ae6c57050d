/*
 * Builds object trees from JSON text and checks that physics components receive their fields, that
 * joints find their connected bodies by path, and that a bad field leads to a log message and a
 * default instead of stopping the build. build() parses and instantiates the text, and the tests
 * then look objects up by name from the root it returns. Both tests finish by stepping the world,
 * to show that what was built can also be simulated.
 */
#include "PhysicsFixture.h"
#include "engine/core/Template.h"
#include "engine/log/Debug.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/WheelJoint2D.h"

using namespace physics_test;

namespace {

// Null when the text does not parse, with the parser's message recorded as a failure. That failure
// does not end the test, so callers must ASSERT on the result before using it. The name given to
// fromText is the one that template messages start with.
GameObject* build(World& world, const char* text) {
    std::string error;
    auto tmpl = Template::fromText(text, "test.json", &error);
    EXPECT_TRUE(tmpl) << error;
    return tmpl ? world.instantiate(*tmpl) : nullptr;
}

// The connectedBody paths take three forms: "../Anchor" goes through the parent to a sibling,
// "Wheel" names a child, and "/Anchor" starts at the root of the template. Arm lists its collider
// and hinge ahead of its body on purpose, as the test checks that this order works. The wheel's
// position under Car equals the anchor of the wheel joint, so that joint starts at rest.
constexpr const char* kRig = R"({
  "name": "Rig",
  "children": [
    {"name": "Anchor", "position": [0, 2], "components": [
      {"type": "Rigidbody2D", "bodyType": "static"},
      {"type": "BoxCollider2D", "size": [0.2, 0.2]}]},
    {"name": "Arm", "position": [0.5, 2], "components": [
      {"type": "BoxCollider2D", "size": [1, 0.1], "friction": 0.2},
      {"type": "HingeJoint2D", "connectedBody": "../Anchor", "anchor": [-0.5, 0], "limits": [-30, 30]},
      {"type": "Rigidbody2D", "mass": 2, "angularDrag": 0}]},
    {"name": "Car", "position": [5, 1], "components": [
      {"type": "Rigidbody2D", "isKinematic": true, "gravityScale": 0.5},
      {"type": "CapsuleCollider2D", "size": [2, 0.5], "direction": "horizontal"},
      {"type": "WheelJoint2D", "connectedBody": "Wheel", "anchor": [0.8, -0.4],
       "suspension": {"frequency": 5, "dampingRatio": 0.5}, "useMotor": true,
       "motor": {"motorSpeed": -360, "maxMotorTorque": 80}},
      {"type": "FixedJoint2D", "connectedBody": "/Anchor", "breakForce": 500}],
     "children": [
      {"name": "Wheel", "position": [0.8, -0.4], "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3, "bounciness": 0.5}]}]},
    {"name": "Ramp", "position": [0, -3], "layer": "GROUND", "components": [
      {"type": "PolygonCollider2D", "points": [[0, 0], [4, 0], [4, 1], [2, 0.3], [0, 1]]},
      {"type": "EdgeCollider2D", "points": [[-5, 0], [0, 0], [3, 2]]}]},
    {"name": "Magnet", "position": [-6, 0], "components": [
      {"type": "CircleCollider2D", "radius": 2, "isTrigger": true, "usedByEffector": true},
      {"type": "PointEffector2D", "forceMagnitude": -40, "forceMode": "inverseLinear",
       "colliderMask": ["Player", 0]}]}
  ]
})";

TEST_F(PhysicsTest, TemplatesBuildEveryPhysicsComponent) {
    // Must exist before build() so that it catches what is logged during instantiation.
    LogCapture log;
    GameObject* rig = build(world, kRig);
    ASSERT_TRUE(rig);
    // gtest evaluates the streamed part only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    GameObject* arm = rig->transform().find("Arm") ? &rig->transform().find("Arm")->gameObject() : nullptr;
    ASSERT_TRUE(arm);
    auto* hinge = arm->getComponent<HingeJoint2D>();
    auto* anchorBody = rig->transform().find("Anchor")->gameObject().getComponent<Rigidbody2D>();
    EXPECT_EQ(hinge->connectedBody(), anchorBody);
    EXPECT_TRUE(hinge->useLimits()) << "limits given, limits used";
    EXPECT_EQ(arm->getComponent<Rigidbody2D>()->mass(), 2);
    EXPECT_EQ(arm->getComponent<Collider2D>()->attachedRigidbody(), arm->getComponent<Rigidbody2D>())
        << "a collider listed before its body still joins it";

    GameObject& car = rig->transform().find("Car")->gameObject();
    auto* carBody = car.getComponent<Rigidbody2D>();
    EXPECT_TRUE(carBody->isKinematic());
    EXPECT_EQ(carBody->gravityScale(), 0.5f);
    auto* wheelJoint = car.getComponent<WheelJoint2D>();
    // Wheel comes after this joint in the text, so this also covers a reference to an object
    // further on.
    EXPECT_EQ(wheelJoint->connectedBody(), car.transform().find("Wheel")->gameObject().getComponent<Rigidbody2D>());
    EXPECT_EQ(wheelJoint->suspension().frequency, 5);
    EXPECT_TRUE(wheelJoint->useMotor());
    EXPECT_EQ(wheelJoint->motor().motorSpeed, -360);
    // The path from the root must reach the same body as the relative path in Arm's hinge.
    EXPECT_EQ(car.getComponent<FixedJoint2D>()->connectedBody(), anchorBody);
    EXPECT_EQ(car.getComponent<FixedJoint2D>()->breakForce(), 500);
    EXPECT_EQ(car.getComponent<CapsuleCollider2D>()->direction(), CapsuleDirection2D::Horizontal);
    EXPECT_EQ(car.transform().find("Wheel")->gameObject().getComponent<CircleCollider2D>()->bounciness(), 0.5f);

    GameObject& ramp = rig->transform().find("Ramp")->gameObject();
    // The point (2, 0.3) dents the top edge, so no single convex shape fits. Only a minimum is
    // asked, which leaves the exact split to the collider.
    EXPECT_GE(ramp.getComponent<PolygonCollider2D>()->shapeCount(), 2) << "a concave outline becomes convex pieces";
    // Three points make two segments, with one shape for each.
    EXPECT_EQ(ramp.getComponent<EdgeCollider2D>()->shapeCount(), 2);
    auto* effector = rig->transform().find("Magnet")->gameObject().getComponent<PointEffector2D>();
    EXPECT_EQ(effector->forceMode, EffectorForceMode2D::InverseLinear);
    // The list mixes a layer name with a layer number: "Player" sets bit 8 and 0 sets bit 0,
    // giving 256 + 1 = 257.
    EXPECT_EQ(effector->colliderMask, (1u << 8) | 1u);

    // The arm starts level, to the right of its pin, and has two seconds to swing clockwise onto
    // its lower limit.
    steps(100);
    EXPECT_NEAR(hinge->jointAngle(), -30, 0.5f) << "degrees in the template";
}

TEST_F(PhysicsTest, BadPhysicsFieldsAreReportedAndDefaulted) {
    LogCapture log;
    // The faults are an unknown enum name, a path that leads nowhere, a path to an object without
    // a body, a box of zero width and a point that is not a pair.
    GameObject* root = build(world, R"({
      "name": "Bad",
      "children": [
        {"name": "A", "components": [{"type": "Rigidbody2D", "bodyType": "floaty"}]},
        {"name": "B", "components": [{"type": "Rigidbody2D"},
          {"type": "HingeJoint2D", "connectedBody": "../Nowhere"},
          {"type": "FixedJoint2D", "connectedBody": "../C"}]},
        {"name": "C", "components": [{"type": "BoxCollider2D", "size": [0, 1]}]},
        {"name": "D", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], "x", [1, 1]]}]}
      ]})");
    ASSERT_TRUE(root);
    // Template messages give the file, the object, the component with its field, and then the
    // problem, so the author of a template can find the spot.
    EXPECT_TRUE(log.contains("test.json: A: Rigidbody2D.bodyType: expected one of \"dynamic\", \"kinematic\", \"static\", got \"floaty\""));
    EXPECT_TRUE(log.contains("test.json: B: HingeJoint2D.connectedBody: no object at \"../Nowhere\""));
    EXPECT_TRUE(log.contains("test.json: B: FixedJoint2D.connectedBody: \"../C\" has no Rigidbody2D"));
    EXPECT_TRUE(log.contains("test.json: D: PolygonCollider2D.points: point \"x\": expected [x, y]"));
    // This message names no file: it is about the collider's shape, not about reading the field,
    // as [0, 1] is a well-formed size.
    EXPECT_TRUE(log.contains("BoxCollider2D on 'C': 1 degenerate shape(s) left out"));
    EXPECT_EQ(root->transform().find("A")->gameObject().getComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    // The list holds three entries, two of them good. Keeping the good ones would give 2 points,
    // so 4 can only be the default outline.
    EXPECT_EQ(root->transform().find("D")->gameObject().getComponent<PolygonCollider2D>()->points().size(),
              4u)
        << "a list with a bad point is refused whole: the default shape stays";
    steps(2);  // and the world still steps
}

} // namespace

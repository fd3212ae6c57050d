#include <cmath>
#include <string>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsTest, KinematicBodyHoldsUntilSwitchedToDynamic) {
    Rigidbody2D* rb = box({0, 5}, {0.5f, 0.5f});
    rb->setIsKinematic(true);
    steps(20);
    EXPECT_EQ(rb->position().y, 5);
    rb->setIsKinematic(false);
    steps(50);  // one second
    EXPECT_NEAR(rb->position().y, 5 - 0.5f * kG, 0.15f) << "free fall from rest";
    EXPECT_NEAR(rb->transform().position().y, rb->position().y, 1e-6f) << "the pose is written back";
}

struct ForceCase {
    ForceMode2D mode;
    float afterFirstStep;  // velocity change, m/s, of a 2 kg body pushed with 10
};

class ForceMode : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceMode, ActsExactlyOnce) {
    const ForceCase c = GetParam();
    Rigidbody2D* rb = box({0, 0}, {1, 1});
    rb->setGravityScale(0);
    rb->setMass(2);
    rb->addForce({10, 0}, c.mode);
    steps(1);
    EXPECT_FLOAT_EQ(rb->velocity().x, c.afterFirstStep);
    steps(3);
    EXPECT_FLOAT_EQ(rb->velocity().x, c.afterFirstStep) << "nothing is left over for later steps";
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceMode,
                         ::testing::Values(ForceCase{ForceMode2D::Force, 10.0f / 2 * kStep},
                                           ForceCase{ForceMode2D::Impulse, 10.0f / 2}));

TEST_F(PhysicsTest, ForceAtPositionTurnsTheBodyAndTorqueUsesTheSetInertia) {
    Rigidbody2D* a = box({0, 0}, {1, 1}, "a");
    Rigidbody2D* b = box({5, 0}, {1, 1}, "b");
    for (Rigidbody2D* rb : {a, b}) {
        rb->setGravityScale(0);
        rb->setAngularDrag(0);
        rb->setMass(2);
        rb->setInertia(0.5f);
    }
    EXPECT_FLOAT_EQ(a->inertia(), 0.5f);
    a->addForceAtPosition({0, 10}, {1, 0}, ForceMode2D::Impulse);  // lever arm 1 m
    b->addTorque(1, ForceMode2D::Force);
    steps(1);
    EXPECT_NEAR(a->velocity().y, 5, 1e-4f);
    EXPECT_NEAR(a->angularVelocity(), 10 / 0.5f * kRad2Deg, 1e-2f) << "deg/s";
    EXPECT_NEAR(b->angularVelocity(), 1 / 0.5f * kStep * kRad2Deg, 1e-3f);
}

TEST_F(PhysicsTest, MassFromDensityUntilSet) {
    Rigidbody2D* rb = box({0, 0}, {2, 1});
    rb->gameObject().getComponent<Collider2D>()->setDensity(3);
    EXPECT_NEAR(rb->mass(), 6, 1e-4f) << "area 2 m² at 3 kg/m²";
    rb->setMass(10);
    EXPECT_FLOAT_EQ(rb->mass(), 10);
    EXPECT_NEAR(rb->inertia(), 10 * (4 + 1) / 12.0f, 1e-3f) << "shape's inertia scaled to the new mass";
    rb->setUseAutoMass(true);
    EXPECT_NEAR(rb->mass(), 6, 1e-4f);
}

TEST_F(PhysicsTest, AngularVelocityIsInDegreesPerSecond) {
    Rigidbody2D* rb = box({0, 0}, {1, 1});
    rb->setGravityScale(0);
    rb->setAngularDrag(0);
    rb->setAngularVelocity(90);
    steps(50);
    EXPECT_NEAR(rb->rotation(), 90, 0.01f);
    EXPECT_NEAR(rb->transform().eulerAngles().z, 90, 0.01f);
}

TEST_F(PhysicsTest, TransformMovedByCodeTeleportsItsBody) {
    Rigidbody2D* rb = box({0, 0}, {1, 1});
    rb->setGravityScale(0);
    rb->setVelocity({1, 0});
    steps(10);
    rb->transform().setPosition({10, 3, 0});
    rb->transform().setEulerAngles({0, 0, 30});
    steps(1);
    EXPECT_NEAR(rb->position().x, 10 + kStep, 1e-4f) << "teleported, velocity kept";
    EXPECT_NEAR(rb->position().y, 3, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);

    // A teleport keeps the body's whole turns: a hinge on it must not see a 360° jump.
    rb->setAngularDrag(0);
    rb->setAngularVelocity(500);
    steps(50);  // 30° + 500°
    EXPECT_NEAR(rb->rotation(), 530, 0.1f);
    rb->transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_NEAR(rb->rotation(), 530 + 500 * kStep, 0.1f);

    // A static collider (no body) moved by code follows too: a cast finds it at the new place.
    BoxCollider2D* wall = ground({0, -10}, {1, 1}, "wall");
    wall->transform().setPosition({-5, 0, 0});
    steps(1);
    EXPECT_NEAR(wall->bounds().center().x, -5, 1e-4f);
    EXPECT_TRUE(wall->overlapPoint({-5, 0}));

    // ... and so does one moved with its parent, or by a re-parent, after steps with no move.
    GameObject* holder = world.createGameObject("holder");
    wall->transform().setParent(&holder->transform());
    steps(3);
    holder->transform().setPosition({0, 20, 0});
    steps(1);
    EXPECT_NEAR(wall->bounds().center().y, 20, 1e-4f) << "moved with its parent";
    GameObject* shelf = world.createGameObject("shelf");
    shelf->transform().setPosition({7, 0, 0});
    steps(2);
    wall->transform().setParent(&shelf->transform(), false);
    steps(1);
    EXPECT_NEAR(wall->bounds().center().x, 2, 1e-4f) << "re-parented keeping its local pose";
}

TEST_F(PhysicsTest, ChildBodyIsDrivenByPhysicsNotByItsParent) {
    Rigidbody2D* parent = box({0, 0}, {1, 1}, "parent");
    GameObject* childObject = object("child", {3, 0}, &parent->transform());
    auto* child = childObject->addComponent<Rigidbody2D>();
    childObject->addComponent<BoxCollider2D>();
    child->setGravityScale(0);
    steps(25);
    EXPECT_LT(parent->position().y, -0.5f);
    EXPECT_NEAR(childObject->transform().position().y, 0, 1e-4f) << "not dragged down by the parent";
    EXPECT_NEAR(child->position().y, 0, 1e-5f);

    // A collider without a body of its own is part of the parent's body and moves with it.
    GameObject* partObject = object("part", {-3, 0}, &parent->transform());
    auto* part = partObject->addComponent<BoxCollider2D>();
    EXPECT_EQ(part->attachedRigidbody(), parent);
    float before = partObject->transform().position().y;
    steps(10);
    EXPECT_LT(partObject->transform().position().y, before - 0.3f);
    EXPECT_NEAR(part->bounds().center().y, partObject->transform().position().y, 1e-3f);
}

// A body hung under another body after both exist is written after it: its own pose wins over
// the drag of its parent's move.
TEST_F(PhysicsTest, ABodyReparentedUnderAMovingBodyKeepsItsOwnPose) {
    Rigidbody2D* child = box({0, 0}, {1, 1}, "child");
    Rigidbody2D* carrier = box({5, 0}, {1, 1}, "carrier");
    for (Rigidbody2D* rb : {child, carrier}) rb->setGravityScale(0);
    carrier->setVelocity({3, 0});
    steps(2);
    child->transform().setParent(&carrier->transform());
    steps(10);
    EXPECT_NEAR(child->position().x, 0, 1e-4f) << "the child body stays where it floats";
    EXPECT_NEAR(child->transform().position().x, child->position().x, 1e-4f);
}

TEST_F(PhysicsTest, ReparentingKeepsTheBodyFlying) {
    Rigidbody2D* rb = box({0, 0}, {1, 1});
    rb->setGravityScale(0);
    rb->setVelocity({2, 1});
    steps(10);
    GameObject* holder = object("holder", {5, 5});
    holder->transform().setEulerAngles({0, 0, 40});
    holder->transform().setLocalScale({2, 2, 1});
    rb->transform().setParent(&holder->transform());
    steps(10);
    rb->transform().setParent(nullptr);
    steps(10);
    EXPECT_NEAR(rb->position().x, 2 * 30 * kStep, 1e-3f);
    EXPECT_NEAR(rb->position().y, 1 * 30 * kStep, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);
}

TEST_F(PhysicsTest, CollidersFollowBodiesAddedAndRemovedAtRunTime) {
    ground();
    GameObject* crate = object("crate", {0, 2});
    auto* collider = crate->addComponent<BoxCollider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "static on its own";
    steps(10);
    EXPECT_EQ(crate->transform().position().y, 2);

    auto* rb = crate->addComponent<Rigidbody2D>();
    EXPECT_EQ(collider->attachedRigidbody(), rb) << "a new body takes the collider over";
    steps(60);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f) << "fell and landed";

    // Only the body goes: the collider stays where it is, static again, and still stops a ball.
    world.destroy(rb);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    Rigidbody2D* dropped = ball({0, 2});
    steps(60);
    EXPECT_NEAR(dropped->position().y - crate->transform().position().y, 0.75f, 0.03f) << "resting on the crate";
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, DeactivatedObjectLeavesTheSimulation) {
    ground();
    Rigidbody2D* rb = ball({0, 3});
    steps(5);
    float y = rb->position().y;
    rb->gameObject().setActive(false);
    steps(20);
    EXPECT_EQ(rb->position().y, y);
    rb->gameObject().setActive(true);
    steps(20);
    EXPECT_LT(rb->position().y, y - 0.5f);
}

// Limbs are written under their turning root every step and read only now and then: whenever they
// are read, local and world poses are those of writing each limb's pose in its parent's terms at
// once (a mirror hierarchy of plain transforms does exactly that), to the bit.
TEST_F(PhysicsTest, LimbPosesUnderATurningRootReadAsIfWrittenInLocalTermsAtOnce) {
    Rigidbody2D* root = box({0, 5}, {0.4f, 0.4f}, "root");
    Transform& rootT = root->transform();
    rootT.setLocalScale({1.5f, 1.5f, 1});
    rootT.setEulerAngles({0, 0, 20});
    root->setAngularVelocity(240);
    GameObject* limbObject = object("limb", {0.6f, 5.3f}, &rootT);
    Transform& limbT = limbObject->transform();
    limbT.setLocalPosition({limbT.localPosition().x, limbT.localPosition().y, -0.25f});
    auto* limb = limbObject->addComponent<Rigidbody2D>();
    limbObject->addComponent<BoxCollider2D>()->setSize({0.2f, 0.2f});
    limb->setAngularVelocity(-400);
    GameObject* sprite = object("sprite", {0, 0}, &limbT);
    sprite->transform().setLocalPosition({0.1f, 0.2f, 0.5f});

    GameObject* mirrorRoot = world.createGameObject("mirror root");
    GameObject* mirrorLimb = world.createGameObject("mirror limb", &mirrorRoot->transform());
    GameObject* mirrorSprite = world.createGameObject("mirror sprite", &mirrorLimb->transform());
    mirrorSprite->transform().setLocalPosition(sprite->transform().localPosition());
    Transform& mr = mirrorRoot->transform();
    Transform& ml = mirrorLimb->transform();
    mr.setLocalScale(rootT.localScale());
    ml.setLocalPosition(limbT.localPosition());

    for (int i = 0; i < 40; ++i) {
        steps(1);
        mr.setLocalPosition(rootT.localPosition());
        mr.setLocalRotation(rootT.localRotation());
        const Vector2 p = limb->position();
        const float z = mr.position().z + mr.lossyScale().z * ml.localPosition().z;
        ml.setLocalPosition(mr.inverseTransformPoint({p.x, p.y, z}));
        ml.setLocalRotation(mr.rotation().inverse() * Quaternion::zRotation(limb->rotation()));
        if (i % 3 != 2) continue;  // most steps nobody reads the limb
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(limbT.localPosition(), ml.localPosition());
        EXPECT_EQ(limbT.localRotation(), ml.localRotation());
        EXPECT_EQ(limbT.position(), ml.position());
        EXPECT_EQ(limbT.rotation(), ml.rotation());
        EXPECT_EQ(sprite->transform().position(), mirrorSprite->transform().position());
        EXPECT_EQ(sprite->transform().rotation(), mirrorSprite->transform().rotation());
    }
    EXPECT_GT(std::fabs(root->rotation() - 20), 90) << "the root turned a good deal";
    EXPECT_NEAR(limbT.position().z, -0.25f, 1e-6f) << "depth kept";
}

// A body the step does not write (not simulated) under a moving body rides with it, and so does
// everything below it.
TEST_F(PhysicsTest, UnsimulatedChildBodyAndItsChildrenRideWithTheirMovingParent) {
    Rigidbody2D* carrier = box({0, 0}, {1, 1}, "carrier");
    carrier->setGravityScale(0);
    carrier->setVelocity({2, 0});
    GameObject* riderObject = object("rider", {1, 0}, &carrier->transform());
    auto* rider = riderObject->addComponent<Rigidbody2D>();
    riderObject->addComponent<BoxCollider2D>();
    rider->setSimulated(false);
    GameObject* mark = object("mark", {1, 1}, &riderObject->transform());
    for (int i = 0; i < 10; ++i) {
        steps(1);
        (void)mark->transform().position();  // read each step, as drawing does
    }
    const float moved = carrier->transform().position().x;
    EXPECT_NEAR(moved, 10 * kStep * 2, 1e-4f);
    EXPECT_NEAR(riderObject->transform().position().x, 1 + moved, 1e-4f);
    EXPECT_NEAR(mark->transform().position().x, 1 + moved, 1e-4f) << "the rider's child moved too";
}

} // namespace

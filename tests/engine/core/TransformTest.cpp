#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, ChildWorldPoseComposesParentRotationAndScale) {
    World world;
    Transform& parent = world.createGameObject("p")->transform();
    Transform& child = world.createGameObject("c", &parent)->transform();
    parent.setPosition({10, 0, 0});
    parent.setRotation(Quaternion::angleAxis(90, {0, 0, 1}));
    parent.setLocalScale({2, 2, 1});
    child.setLocalPosition({1, 0, 0});
    expectNear(child.position(), {10, 2, 0});
    EXPECT_NEAR(child.rotation().zAngle(), 90, 1e-3f);
    expectNear(parent.inverseTransformPoint(child.position()), {1, 0, 0});

    child.setPosition({0, 0, 0});
    expectNear(child.localPosition(), {0, 5, 0});
}

TEST(TransformTest, ReparentingKeepsWorldPoseByDefault) {
    World world;
    Transform& a = world.createGameObject("a")->transform();
    Transform& b = world.createGameObject("b")->transform();
    Transform& part = world.createGameObject("part", &a)->transform();
    a.setPosition({3, 4, 0});
    b.setPosition({-1, 2, 0});
    b.setRotation(Quaternion::angleAxis(30, {0, 0, 1}));
    part.setLocalPosition({1, 1, 0});
    Vector3 before = part.position();
    part.setParent(&b);
    expectNear(part.position(), before);
    part.setParent(nullptr);
    expectNear(part.position(), before);
    part.setParent(&a, false);
    expectNear(part.localPosition(), before);
}

TEST(TransformTest, EulerAnglesRoundTripAndZAngleIsSigned) {
    Quaternion q = Quaternion::euler(0, 0, 270);
    EXPECT_NEAR(q.eulerAngles().z, 270, 1e-3f);
    EXPECT_NEAR(q.zAngle(), -90, 1e-3f);
    Quaternion flip = Quaternion::euler(0, 180, 0);
    EXPECT_NEAR(flip.eulerAngles().y, 180, 1e-3f);
}

TEST(TransformTest, FindByPathAndChangeFlags) {
    World world;
    Transform& root = world.createGameObject("root")->transform();
    Transform& torso = world.createGameObject("Torso", &root)->transform();
    Transform& head = world.createGameObject("Head", &torso)->transform();
    EXPECT_EQ(root.find("Torso/Head"), &head);
    EXPECT_EQ(root.find("Head"), nullptr);
    head.clearPoseChanged();
    root.setPosition({1, 0, 0});
    EXPECT_TRUE(head.poseChangedByCode()) << "moving a parent moves the children";
    EXPECT_FALSE(head.isChildOf(world.createGameObject("other")->transform()));
}

} // namespace

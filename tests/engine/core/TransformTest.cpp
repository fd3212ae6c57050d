/*
 * Checks how a Transform converts between local and world pose: composing with a parent, writing a
 * world pose, reparenting, reading angles, finding by path and marking changes. Each pose test
 * builds a small parent and child tree in its own World, changes one side and compares the other
 * with values worked out by hand. The angles are in degrees and the comparisons allow a small
 * float error.
 */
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
    // Scale acts first, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), turns to (0, 2,
    // 0) and ends at (10, 2, 0).
    expectNear(child.position(), {10, 2, 0});
    EXPECT_NEAR(child.rotation().zAngle(), 90, 1e-3f);
    expectNear(parent.inverseTransformPoint(child.position()), {1, 0, 0});

    child.setPosition({0, 0, 0});
    // The way back undoes this in reverse: the world origin lies at (-10, 0, 0) from the parent,
    // turning by -90 degrees gives (0, 10, 0), and halving gives (0, 5, 0).
    expectNear(child.localPosition(), {0, 5, 0});
}

// The physics write-back takes shortcuts for common parents; each must land the same world pose
// and keep the object's depth.
TEST(TransformTest, WorldPoseWrittenByPhysicsUnderEveryKindOfParent) {
    struct Case {
        const char* name;
        bool parented;
        Vector3 at;
        Quaternion turn;
        Vector3 scale;
    };
    const Case cases[] = {
        {"root", false, {}, {}, {1, 1, 1}},
        {"identity parent", true, {}, {}, {1, 1, 1}},
        {"parent moved, turned about z and scaled", true, {3, -2, 4}, Quaternion::angleAxis(35, {0, 0, 1}), {2, 0.5f, 3}},
        {"parent tilted out of the plane", true, {1, 1, 1}, Quaternion::angleAxis(20, {1, 0, 0}), {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Transform& parent = world.createGameObject("p")->transform();
        parent.setPosition(c.at);
        parent.setRotation(c.turn);
        parent.setLocalScale(c.scale);
        Transform& t = world.createGameObject("t", c.parented ? &parent : nullptr)->transform();
        t.setLocalPosition({0.5f, 0.25f, 1.5f});
        // The write takes x, y and an angle but no z, so the depth before it is the reference.
        // Under the scaled parent it is 4 + 1.5 * 3 = 8.5.
        const float depth = t.position().z;
        for (int read = 0; read < 2; ++read) {  // with a stale and with a fresh world pose
            // Setting the same local position again makes the world pose stale without moving the
            // object; on the second pass a read brings it up to date before the write.
            if (read == 0)
                t.setLocalPosition(t.localPosition());
            else
                (void)t.position();
            t.setPositionAndZAngle({-4, 7}, 120);
            const Vector3 p = t.position();
            EXPECT_NEAR(p.x, -4, 1e-4f);
            EXPECT_NEAR(p.y, 7, 1e-4f);
            EXPECT_NEAR(p.z, depth, 1e-4f);
            EXPECT_NEAR(t.rotation().zAngle(), 120, 1e-3f);
            // Code moved this object before the write, and the write must not wipe out that mark.
            EXPECT_TRUE(t.poseChangedByCode());
        }
    }
}

// The local rotation a write leaves is fixed then, even when it is first read after the parent
// turned again: the child turns on with its parent.
TEST(TransformTest, AWrittenAngleKeepsItsPlaceUnderAParentTurnedLater) {
    World world;
    Transform& parent = world.createGameObject("p")->transform();
    parent.setRotation(Quaternion::angleAxis(35, {0, 0, 1}));
    Transform& t = world.createGameObject("t", &parent)->transform();
    t.setPositionAndZAngle({2, 0}, 120);
    parent.setRotation(Quaternion::angleAxis(45, {0, 0, 1}));
    // The write under the 35 degree parent leaves a local angle of 120 - 35 = 85. With the parent
    // at 45 the world angle becomes 85 + 45 = 130.
    EXPECT_NEAR(t.localEulerAngles().z, 85, 1e-3f);
    EXPECT_NEAR(t.rotation().zAngle(), 130, 1e-3f);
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
    // Passing false keeps the local numbers instead of the world pose. As a root, part had the
    // same local and world position, (4, 5, 0), so that value now counts from a.
    part.setParent(&a, false);
    expectNear(part.localPosition(), before);
}

TEST(TransformTest, EulerAnglesRoundTripAndZAngleIsSigned) {
    Quaternion q = Quaternion::euler(0, 0, 270);
    EXPECT_NEAR(q.eulerAngles().z, 270, 1e-3f);
    // eulerAngles reports the turn as 270 while zAngle reports the same turn as -90, so the two
    // must not be compared directly.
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
    // A path is followed one child level at a time; a bare name does not search deeper, so the
    // grandchild is not found.
    EXPECT_EQ(root.find("Head"), nullptr);
    // Clearing the flag first makes sure that it is the root's move that sets it again.
    head.clearPoseChanged();
    root.setPosition({1, 0, 0});
    EXPECT_TRUE(head.poseChangedByCode()) << "moving a parent moves the children";
    EXPECT_FALSE(head.isChildOf(world.createGameObject("other")->transform()));
}

} // namespace

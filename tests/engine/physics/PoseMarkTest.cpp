// The physics write-back pass leaves the children it does not write (a limb's sprites) to take
// their marks when next used: whatever reads them, however late, must see what an eager mark
// would have shown.
#include "PhysicsFixture.h"

namespace {

using namespace physics_test;

struct Limb {
    Rigidbody2D* root;
    Rigidbody2D* limb;
    Transform* sprite;  // no body, under the limb
};

struct PoseMarkTest : PhysicsTest {
    // A turning root with a limb body under it and a plain sprite under the limb.
    Limb spinningLimb() {
        Rigidbody2D* root = box({0, 5}, {0.4f, 0.4f}, "root");
        root->setAngularVelocity(300);
        root->setVelocity({1, 2});
        GameObject* limbObject = object("limb", {0.5f, 5.2f}, &root->transform());
        auto* limb = limbObject->addComponent<Rigidbody2D>();
        limbObject->addComponent<BoxCollider2D>()->setSize({0.2f, 0.2f});
        limb->setAngularVelocity(-200);
        GameObject* sprite = object("sprite", {0, 0}, &limbObject->transform());
        sprite->transform().setLocalPosition({0.1f, 0.3f, 0.5f});
        return {root, limb, &sprite->transform()};
    }
    // Where the sprite must be: its local pose placed by the limb's pose as the body holds it.
    static Vector3 expectedSprite(const Limb& l) {
        const Vector2 p = l.limb->position();
        const Quaternion turn = Quaternion::zRotation(l.limb->rotation());
        const Vector3 local = l.sprite->localPosition();
        const Vector3 at = turn * Vector3::scale(l.limb->transform().lossyScale(), local);
        return {p.x + at.x, p.y + at.y, l.limb->transform().position().z + at.z};
    }
    // A point given in the sprite's terms, placed in the world the same way.
    static Vector3 placed(const Limb& l, Vector3 p) {
        return expectedSprite(l) + Quaternion::zRotation(l.limb->rotation()) * p;
    }
};

TEST_F(PoseMarkTest, SpriteUnderALimbReadOnlyAfterManyStepsIsWhereTheLimbPutIt) {
    Limb l = spinningLimb();
    steps(1);
    const std::uint32_t version = l.sprite->poseVersion();
    const Vector3 before = l.sprite->position();
    steps(25);  // nobody looks at the sprite meanwhile
    // The limb's own write and the root's drag are physics, not code: nothing to teleport.
    EXPECT_FALSE(l.limb->transform().poseChangedByCode());
    EXPECT_FALSE(l.root->transform().poseChangedByCode());
    EXPECT_NE(l.sprite->poseVersion(), version) << "a cache keyed on the version sees the move";
    const Vector3 now = l.sprite->position();
    EXPECT_GT((now - before).magnitude(), 0.2f);
    const Vector3 want = expectedSprite(l);
    EXPECT_NEAR(now.x, want.x, 1e-5f);
    EXPECT_NEAR(now.y, want.y, 1e-5f);
    EXPECT_NEAR(now.z, want.z, 1e-5f);
    EXPECT_NEAR(l.sprite->rotation().zAngle(), l.limb->transform().rotation().zAngle(), 1e-3f);
    // Read again without a step in between: the same values, and the version settles.
    const std::uint32_t settled = l.sprite->poseVersion();
    EXPECT_EQ(l.sprite->position(), now);
    EXPECT_EQ(l.sprite->poseVersion(), settled);
}

// Whichever reader comes first after the steps, it sees the sprite where the limb put it.
TEST_F(PoseMarkTest, EveryReaderOfAPendingSpriteSeesTheSteps) {
    Limb l = spinningLimb();
    const Vector3 local{0.2f, -0.1f, 0};
    struct Reader {
        const char* name;
        // The reader's answer turned into a world point, and that point as the limb places it.
        Vector3 (*read)(const Limb&, Vector3);
        Vector3 (*want)(const Limb&, Vector3);
    };
    const Reader readers[] = {
        {"position", [](const Limb& l, Vector3) { return l.sprite->position(); },
         [](const Limb& l, Vector3) { return expectedSprite(l); }},
        {"transformPoint", [](const Limb& l, Vector3 p) { return l.sprite->transformPoint(p); }, placed},
        {"rotation", [](const Limb& l, Vector3 p) { return expectedSprite(l) + l.sprite->rotation() * p; }, placed},
        {"inverseTransformPoint", [](const Limb& l, Vector3 p) { return l.sprite->inverseTransformPoint(placed(l, p)); },
         [](const Limb&, Vector3 p) { return p; }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        steps(3);
        const Vector3 got = r.read(l, local);
        const Vector3 want = r.want(l, local);
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
    }
}

// Taken off the limb before anything read it, the sprite keeps the pose the last step gave it.
TEST_F(PoseMarkTest, SpriteReparentedWhileItsMarkIsPendingKeepsItsCurrentWorldPose) {
    Limb l = spinningLimb();
    steps(10);
    const Vector3 want = expectedSprite(l);
    l.sprite->setParent(nullptr);
    EXPECT_NEAR(l.sprite->position().x, want.x, 1e-5f);
    EXPECT_NEAR(l.sprite->position().y, want.y, 1e-5f);
    steps(5);
    EXPECT_NEAR(l.sprite->position().x, want.x, 1e-5f) << "no longer dragged by the limb";
}

// A limb that sat out some steps (not simulated, riding with the root) and is simulated again:
// the moves of the root it has not passed on to its sprite yet still reach the sprite.
TEST_F(PoseMarkTest, LimbSimulatedAgainPassesOnTheMovesItRodeThrough) {
    Limb l = spinningLimb();
    steps(2);
    l.limb->setSimulated(false);
    steps(6);  // the root drags the limb and its sprite; nothing reads them
    l.limb->setSimulated(true);
    steps(1);
    const Vector3 want = expectedSprite(l);
    EXPECT_NEAR(l.sprite->position().x, want.x, 1e-5f);
    EXPECT_NEAR(l.sprite->position().y, want.y, 1e-5f);
}

// Whoever watches a transform's moves hears of a step's drag at once, even deep under a limb and
// unread, and stops hearing once the watched part is taken off the body.
TEST_F(PoseMarkTest, WatchedTransformUnderALimbBumpsTheWatchEveryStep) {
    Limb l = spinningLimb();
    GameObject* badge = object("badge", {0, 0}, l.sprite);
    badge->transform().watchMoves(true);
    steps(1);
    for (int i = 0; i < 3; ++i) {
        const std::uint64_t seen = Transform::watchedMoves();
        steps(1);
        EXPECT_NE(Transform::watchedMoves(), seen) << "step " << i;
    }
    badge->transform().setParent(nullptr);
    (void)badge->transform().position();
    const std::uint64_t seen = Transform::watchedMoves();
    steps(3);
    EXPECT_EQ(Transform::watchedMoves(), seen) << "nothing watched moves any more";
    badge->transform().watchMoves(false);
}

// A collider on a child object of a body (a magnet's area) is carried by the body's writes: that
// never counts as code moving it, while code moving it still does.
TEST_F(PoseMarkTest, ChildColliderCarriedByItsBodyIsNotMovedByCodeUntilCodeMovesIt) {
    Rigidbody2D* carrier = box({0, 0}, {0.5f, 0.5f}, "carrier");
    carrier->setGravityScale(0);
    carrier->setVelocity({3, 0});
    carrier->setAngularVelocity(90);
    GameObject* area = object("area", {1, 0}, &carrier->transform());
    auto* circle = area->addComponent<CircleCollider2D>();
    circle->setRadius(0.3f);
    circle->setIsTrigger(true);
    steps(1);
    for (int i = 0; i < 5; ++i) {
        steps(1);
        EXPECT_FALSE(area->transform().poseChangedByCode()) << "step " << i;
    }
    const Bounds2D carried = circle->bounds();
    const Vector3 centre = area->transform().position();
    EXPECT_NEAR(carried.center().x, centre.x, 1e-4f);
    EXPECT_NEAR(carried.center().y, centre.y, 1e-4f);
    area->transform().setLocalPosition({-1, 0, 0});
    EXPECT_TRUE(area->transform().poseChangedByCode());
    steps(1);
    const Vector3 moved = area->transform().position();
    EXPECT_NEAR(circle->bounds().center().x, moved.x, 1e-4f);
    EXPECT_NEAR(circle->bounds().center().y, moved.y, 1e-4f);
}

} // namespace

/*
 * Pins down the two stages of a destroy: the request makes the object or component, and whatever
 * hangs below it, read as dead at once, while removal waits for the end of world.frame. The tests
 * call world.destroy directly or from a hook, then compare alive flags, Refs and object counts
 * around that frame. TraceBehaviour writes its hooks into the shared trace, which shows whether
 * onDestroy came and how often. Raw pointers to destroyed objects may be used only until that
 * frame ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "support/TraceBehaviour.h"

using namespace engine;
using testsupport::Trace;
using testsupport::TraceBehaviour;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct DestroyTest : ::testing::Test {
    // GoogleTest makes a new fixture for each test, so trace and world start fresh; the reset is
    // for process-wide state and runs after both are constructed.
    void SetUp() override { Statics::resetAll(); }
    Trace trace;  // outlives the world, whose teardown still reports onDestroy
    World world;
};

// Requests the destroy in the middle of a frame and records what the same call can observe
// straight afterwards, before the world removes anything.
struct DestroyDuringUpdate : Behaviour {
    Ref<GameObject> victim;
    bool sawNull = false;
    size_t objectsAfter = 0;
    void update() override {
        if (!victim) return;
        // The raw pointer is taken first because the Ref reads null after the destroy, while v is
        // still needed to reach the world for the count.
        GameObject* v = victim.get();
        v->world().destroy(v);
        sawNull = !victim;
        objectsAfter = v->world().objectCount();
        victim.reset();
    }
};

TEST_F(DestroyTest, RefReadsNullAtOnceAndObjectLeavesAtEndOfFrame) {
    GameObject* victim = world.createGameObject("victim");
    GameObject* child = world.createGameObject("child", &victim->transform());
    auto* tb = child->addComponent<TraceBehaviour>(trace, "child");
    Ref<GameObject> childRef = child;
    Ref<TraceBehaviour> compRef = tb;
    auto* killer = world.createGameObject("killer")->addComponent<DestroyDuringUpdate>();
    killer->victim = victim;
    size_t before = world.objectCount();

    world.frame(kFrame);
    EXPECT_TRUE(killer->sawNull);
    EXPECT_EQ(killer->objectsAfter, before) << "still stored until the end of the frame";
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(compRef);
    EXPECT_EQ(world.objectCount(), before - 2);
    EXPECT_EQ(world.find("victim"), nullptr);
    EXPECT_EQ(trace.back(), "child.onDestroy");
}

// The objects keep their own alive flag beside the lifetime their Refs share: both must drop at
// the request, for every member of the tree, transforms included.
TEST_F(DestroyTest, EveryPartOfADestroyedTreeReadsDeadAtOnceToItselfAndToItsRefs) {
    GameObject* victim = world.createGameObject("victim");
    GameObject* child = world.createGameObject("child", &victim->transform());
    auto* tb = child->addComponent<TraceBehaviour>(trace, "child");
    auto* spare = victim->addComponent<TraceBehaviour>(trace, "spare");
    Ref<Transform> childTransform = &child->transform();
    Ref<TraceBehaviour> spareRef = spare;
    world.frame(kFrame);

    world.destroy(spare);
    EXPECT_FALSE(spare->alive());
    EXPECT_FALSE(spare->isActiveAndEnabled());
    EXPECT_FALSE(spareRef);
    EXPECT_TRUE(victim->alive()) << "a destroyed component leaves its object";
    EXPECT_TRUE(victim->transform().alive());

    world.destroy(victim);
    for (const Object* o : {static_cast<const Object*>(victim), static_cast<const Object*>(&victim->transform()),
                            static_cast<const Object*>(child), static_cast<const Object*>(&child->transform()),
                            static_cast<const Object*>(tb)})
        EXPECT_FALSE(o->alive());
    EXPECT_FALSE(tb->isActiveAndEnabled());
    EXPECT_FALSE(childTransform);
    world.frame(kFrame);
}

TEST_F(DestroyTest, DestroyedObjectGetsNoMoreUpdates) {
    GameObject* go = world.createGameObject("a");
    go->addComponent<TraceBehaviour>(trace, "A");
    world.destroy(go);
    world.frame(kFrame);
    // No frame ran before the destroy, so no start or update appears, yet onEnable still gets its
    // matching onDisable.
    EXPECT_EQ(trace, (Trace{"A.awake", "A.onEnable", "A.onDisable", "A.onDestroy"}));
}

TEST_F(DestroyTest, DelayedDestroyWaitsScaledSeconds) {
    GameObject* go = world.createGameObject("a");
    Ref<GameObject> ref = go;
    // 20 frames add up to 0.33 s, short of the delay, and 40 to 0.67 s, past it; the wide margins
    // keep float rounding from deciding the result.
    world.destroy(go, 0.5f);
    for (int i = 0; i < 20; ++i) world.frame(kFrame);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 20; ++i) world.frame(kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsTheObject) {
    GameObject* go = world.createGameObject("a");
    auto* tb = go->addComponent<TraceBehaviour>(trace, "A");
    world.destroy(tb);
    EXPECT_EQ(go->getComponent<TraceBehaviour>(), nullptr);
    world.frame(kFrame);
    EXPECT_TRUE(go->alive());
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_EQ(trace.back(), "A.onDestroy");
}

TEST_F(DestroyTest, ObjectsMovedOrCreatedAroundADyingObjectStayConsistent) {
    GameObject* dying = world.createGameObject("dying");
    GameObject* part = world.createGameObject("part", &dying->transform());
    GameObject* keeper = world.createGameObject("keeper");
    world.destroy(dying);
    // The part already died with its parent at the request, so a new parent must not rescue it,
    // and keeper must not hold on to it after removal.
    part->transform().setParent(&keeper->transform());  // a part detached as its owner dies
    GameObject* late = world.createGameObject("late", &dying->transform());
    late->addComponent<TraceBehaviour>(trace, "late");
    Ref<GameObject> lateRef = late;
    world.frame(kFrame);

    EXPECT_EQ(keeper->transform().childCount(), 0) << "the dead part left the live object";
    keeper->transform().setPosition({3, 0, 0});  // touched freed memory before
    EXPECT_FALSE(lateRef) << "an object made under a dying parent goes with it";
    // Only keeper is left: dying, part and late all went in the one frame.
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "late.onDestroy"), 1);
}

TEST_F(DestroyTest, AnObjectDestroyedByAnOnDestroyStillGetsItsOwnHooks) {
    struct DestroysOther : Behaviour {
        Ref<GameObject> other;
        void onDestroy() override {
            // This request arrives while the world is already removing the first object, so the
            // other one has to be picked up by the same end-of-frame pass; the test runs just one
            // frame.
            if (other) other->world().destroy(other.get());
        }
    };
    GameObject* a = world.createGameObject("a");
    GameObject* b = world.createGameObject("b");
    b->addComponent<TraceBehaviour>(trace, "b");
    a->addComponent<DestroysOther>()->other = b;
    world.destroy(a);
    world.frame(kFrame);
    // Exactly one: b must neither vanish without its hook nor be reported twice.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "b.onDestroy"), 1);
    EXPECT_EQ(world.objectCount(), 0u);
}

} // namespace

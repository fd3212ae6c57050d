/*
 * Drives a World frame by frame and checks when behaviours get awake, onEnable, start, update and
 * onDisable, and when their coroutines end. The hook tests share one Trace among labelled
 * TraceBehaviours and compare its entries after an activation change or a frame, so both order and
 * absence count. The coroutine tests count loop passes through an int that the test owns.
 */
#include <gtest/gtest.h>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "support/TraceBehaviour.h"

using namespace engine;
using testsupport::Trace;
using testsupport::TraceBehaviour;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct LifecycleTest : ::testing::Test {
    // The fixture's members are built before SetUp runs, so this reset happens with the World
    // already alive.
    void SetUp() override { Statics::resetAll(); }
    Trace trace;  // outlives the world, whose teardown still reports onDestroy
    World world;
};

// On an active object addComponent runs awake and onEnable before it returns, so A has finished
// both before B exists. Start waits for the frame, where both starts come before either update.
TEST_F(LifecycleTest, ActiveObjectRunsAwakeEnableAtOnceThenStartBeforeFirstUpdate) {
    GameObject* go = world.createGameObject("a");
    go->addComponent<TraceBehaviour>(trace, "A");
    go->addComponent<TraceBehaviour>(trace, "B");
    EXPECT_EQ(trace, (Trace{"A.awake", "A.onEnable", "B.awake", "B.onEnable"}));
    world.frame(kFrame);
    EXPECT_EQ(trace, (Trace{"A.awake", "A.onEnable", "B.awake", "B.onEnable", "A.start", "B.start", "A.update",
                            "B.update"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenFirstActivated) {
    GameObject* parent = world.createGameObject("parent");
    parent->setActive(false);
    // The child's own flag is never touched; it is inactive only through its parent, which is
    // enough to hold back even awake.
    GameObject* child = world.createGameObject("child", &parent->transform());
    child->addComponent<TraceBehaviour>(trace, "C");
    world.frame(kFrame);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->setActive(true);
    EXPECT_EQ(trace, (Trace{"C.awake", "C.onEnable"}));
    world.frame(kFrame);
    EXPECT_EQ(trace, (Trace{"C.awake", "C.onEnable", "C.start", "C.update"}));

    // A second round of hiding and showing repeats onEnable but neither awake nor start, which
    // happen once in a behaviour's life.
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(trace.back(), "C.onEnable");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "C.awake"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "C.start"), 1);
}

// A panel with a hidden sub-panel: showing the panel wakes only what it shows; the sub-panel's
// tree, however deep, wakes when it is shown itself, and hiding the panel reaches every level.
TEST_F(LifecycleTest, HiddenSubtreesStayAsleepUntilShownAndHideWithTheirAncestor) {
    GameObject* panel = world.createGameObject("panel");
    panel->setActive(false);
    GameObject* label = world.createGameObject("label", &panel->transform());
    label->addComponent<TraceBehaviour>(trace, "L");
    GameObject* sub = world.createGameObject("sub", &panel->transform());
    sub->setActive(false);
    GameObject* row = world.createGameObject("row", &sub->transform());
    GameObject* icon = world.createGameObject("icon", &row->transform());
    icon->addComponent<TraceBehaviour>(trace, "I");

    panel->setActive(true);
    // The label wakes, but the icon does not: sub was switched off by itself, and that still cuts
    // off everything below it.
    EXPECT_EQ(trace, (Trace{"L.awake", "L.onEnable"}));
    EXPECT_FALSE(row->activeInHierarchy());
    EXPECT_FALSE(icon->activeInHierarchy());

    // Moving the hidden row under the shown panel wakes it; moving it back puts it to sleep.
    row->transform().setParent(&panel->transform());
    EXPECT_TRUE(icon->activeInHierarchy());
    row->transform().setParent(&sub->transform());
    EXPECT_FALSE(icon->activeInHierarchy());
    trace.clear();

    // The icon already had its awake during the short stay under the panel, so only onEnable is
    // left to run here.
    sub->setActive(true);
    EXPECT_TRUE(icon->activeInHierarchy());
    EXPECT_EQ(trace, (Trace{"I.onEnable"}));

    trace.clear();
    panel->setActive(false);
    EXPECT_EQ(trace, (Trace{"L.onDisable", "I.onDisable"}));
    EXPECT_FALSE(icon->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
    GameObject* go = world.createGameObject("a");
    // Inside the build bracket addComponent holds the hooks back, so the behaviour can be disabled
    // before it is activated. Without the bracket A.onEnable would already be in the trace.
    world.beginBuild();
    auto* b = go->addComponent<TraceBehaviour>(trace, "A");
    b->setEnabled(false);
    world.endBuild();
    world.activate(*b);
    world.frame(kFrame);
    EXPECT_EQ(trace, (Trace{"A.awake"}));
    // The pending start was kept, not lost, while the behaviour was disabled: it runs in the next
    // frame, ahead of the first update.
    b->setEnabled(true);
    world.frame(kFrame);
    EXPECT_EQ(trace, (Trace{"A.awake", "A.onEnable", "A.start", "A.update"}));
}

struct Ticker : Behaviour {
    int* ticks;
    explicit Ticker(int* t) : ticks(t) {}
    void start() override { startCoroutine(loop()); }
    Routine loop() {
        for (;;) {
            // Counting comes before the wait, so the frame that runs start already gives the first
            // tick and three frames give 3.
            ++*ticks;
            co_await WaitForNextFrame();
        }
    }
};

TEST_F(LifecycleTest, RoutineStopsOnDeactivationButNotOnDisable) {
    int ticks = 0;
    GameObject* go = world.createGameObject("ticker");
    auto* t = go->addComponent<Ticker>(&ticks);
    for (int i = 0; i < 3; ++i) world.frame(kFrame);
    EXPECT_EQ(ticks, 3);

    t->setEnabled(false);
    for (int i = 0; i < 3; ++i) world.frame(kFrame);
    EXPECT_EQ(ticks, 6) << "disabling a behaviour keeps its routines";

    go->setActive(false);
    for (int i = 0; i < 3; ++i) world.frame(kFrame);
    EXPECT_EQ(ticks, 6) << "deactivating the object stops them";
    // Zero active routines shows that the scheduler let the routine go; a merely paused one would
    // leave ticks at 6 as well.
    EXPECT_EQ(world.scheduler().activeCount(), 0u);
}

TEST_F(LifecycleTest, RoutineStopsWhenObjectIsDestroyed) {
    int ticks = 0;
    GameObject* go = world.createGameObject("ticker");
    go->addComponent<Ticker>(&ticks);
    world.frame(kFrame);
    world.frame(kFrame);
    // Two frames gave two ticks. The count stays at 2 even through the frame right after the
    // destroy call, so the routine gets no last pass.
    world.destroy(go);
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(world.scheduler().activeCount(), 0u);
}

TEST_F(LifecycleTest, StartingARoutineOnAnInactiveObjectIsRefused) {
    int ticks = 0;
    GameObject* go = world.createGameObject("ticker");
    auto* t = go->addComponent<Ticker>(&ticks);
    // No frame has run yet, so start has not launched its own loop; a tick could come only from
    // the call below.
    go->setActive(false);
    Coroutine c = t->startCoroutine(t->loop());
    EXPECT_FALSE(c.running());
    EXPECT_EQ(ticks, 0);
}

} // namespace

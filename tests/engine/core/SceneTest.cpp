/*
 * Checks what a scene load removes, what it keeps and when it takes effect. Scenes are registered
 * as callbacks that fill a World; loadSceneNow switches during the call, loadScene at the end of
 * the frame, and loadSceneAsync once its operation allows it. Looking objects up by name
 * afterwards shows which ones survived.
 */
#include <gtest/gtest.h>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Starts an async load and waits for it in a coroutine. The operation is kept in a member so that
// the test can read its progress and release it.
struct Loader : Behaviour {
    std::shared_ptr<AsyncOperation> op;
    bool resumed = false;
    void start() override { startCoroutine(load()); }
    Routine load() {
        op = gameObject().world().scenes().loadSceneAsync("TEST");
        // Cleared before the first suspension, so the load has no chance to activate the scene
        // before the test allows it.
        op->allowSceneActivation = false;
        co_await *op;
        resumed = true;
    }
};

TEST(SceneTest, LoadReplacesTheSceneAndKeepsDontDestroyOnLoadObjects) {
    Statics::resetAll();
    World world;
    world.scenes().registerScene("Menu", [](World& w) { w.createGameObject("menu-ui"); });
    world.scenes().registerScene("TEST", [](World& w) { w.createGameObject("level"); });
    world.scenes().loadSceneNow("Menu");
    GameObject* keeper = world.createGameObject("keeper");
    // Only the root is passed to dontDestroyOnLoad below; the child has to survive through its
    // parent.
    world.createGameObject("child", &keeper->transform());
    world.dontDestroyOnLoad(keeper);

    world.scenes().loadScene("TEST");
    EXPECT_NE(world.find("menu-ui"), nullptr) << "loads wait for the end of the frame";
    world.frame(kFrame);
    EXPECT_EQ(world.find("menu-ui"), nullptr);
    EXPECT_NE(world.find("level"), nullptr);
    EXPECT_NE(world.find("child"), nullptr);
    EXPECT_EQ(world.scenes().activeScene().name, "TEST");
}

TEST(SceneTest, AsyncLoadHoldsActivationUntilAllowed) {
    Statics::resetAll();
    World world;
    world.scenes().registerScene("TEST", [](World& w) { w.createGameObject("level"); });
    GameObject* go = world.createGameObject("loader");
    // The loader must outlive the load it waits for; otherwise its coroutine would go with the old
    // scene and resumed would stay false.
    world.dontDestroyOnLoad(go);
    auto* loader = go->addComponent<Loader>();
    for (int i = 0; i < 5; ++i) world.frame(kFrame);
    ASSERT_TRUE(loader->op);
    // However many frames pass, a held load stops at 0.9 and is not done.
    EXPECT_FLOAT_EQ(loader->op->progress(), 0.9f);
    EXPECT_FALSE(loader->op->isDone());
    EXPECT_EQ(world.find("level"), nullptr);

    loader->op->allowSceneActivation = true;
    world.frame(kFrame);
    EXPECT_TRUE(loader->op->isDone());
    EXPECT_NE(world.find("level"), nullptr);
    // The operation is done after one frame, but the waiting coroutine is only required to have
    // resumed after a second.
    world.frame(kFrame);
    EXPECT_TRUE(loader->resumed);
}

// The load is deferred, so a frame has to pass before the check means anything.
TEST(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    World world;
    world.scenes().loadScene("Nope");
    world.frame(kFrame);
    EXPECT_EQ(world.scenes().activeScene().name, "");
}

struct LeavesAnEffect : Behaviour {
    void onDestroy() override { gameObject().world().createGameObject("effect"); }
};

// Each teardown of A creates an effect, the last one during the final load itself. That one must
// be gone too, leaving only b.
TEST(SceneTest, ObjectsMadeWhileASceneTearsDownDoNotOutliveTheNextLoad) {
    World world;
    world.scenes().registerScene("A", [](World& w) { w.createGameObject("a")->addComponent<LeavesAnEffect>(); });
    world.scenes().registerScene("B", [](World& w) { w.createGameObject("b"); });
    world.scenes().loadSceneNow("A");
    world.scenes().loadSceneNow("B");
    world.scenes().loadSceneNow("A");
    world.scenes().loadSceneNow("B");
    EXPECT_EQ(world.objectCount(), 1u) << "only the last scene's object";
    EXPECT_EQ(world.find("effect"), nullptr);
}

TEST(SceneTest, APartDetachedFromAKeptObjectStaysKept) {
    World world;
    world.scenes().registerScene("A", [](World&) {});
    world.scenes().loadSceneNow("A");
    GameObject* keeper = world.createGameObject("keeper");
    GameObject* part = world.createGameObject("part", &keeper->transform());
    world.dontDestroyOnLoad(keeper);
    // The part was kept only through its parent, yet as a root of its own it must still survive
    // the reload of A.
    part->transform().setParent(nullptr);
    world.scenes().loadSceneNow("A");
    EXPECT_NE(world.find("part"), nullptr);
    EXPECT_NE(world.find("keeper"), nullptr);
}

} // namespace

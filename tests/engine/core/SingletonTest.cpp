/*
 * Checks two kinds of static slot that hold one behaviour each: a scene slot, where a later copy
 * lives on without it, and a long-lived slot, whose holder survives scene loads and whose later
 * copies are destroyed. Behaviours claim the slot in awake and release it in onDestroy.
 */
#include <gtest/gtest.h>

#include "engine/core/Singleton.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Manager : Behaviour {
    static inline SceneSingleton<Manager> Instance;
    bool holdsSlot = false;
    void awake() override { holdsSlot = Instance.claim(*this); }
    // Called by every copy, holder or not, so release must clear the slot only when this copy
    // holds it.
    void onDestroy() override { Instance.release(*this); }
};

struct Controller : Behaviour {
    static inline LongLivedSingleton<Controller> instance;
    int awakes = 0;
    void awake() override {
        // A refused copy is on its way out, so it leaves before doing any of its own setup; awakes
        // counts successful claims only.
        if (!instance.claim(*this)) return;
        ++awakes;
    }
    void onDestroy() override { instance.release(*this); }
};

struct SingletonTest : ::testing::Test {
    void SetUp() override { Statics::resetAll(); }
    // The slots are static and outlast each test's World, so they are emptied afterwards as well,
    // for whatever test runs next in the process.
    void TearDown() override { Statics::resetAll(); }
};

TEST_F(SingletonTest, TheFirstSceneCopyKeepsTheSlotUntilItIsDestroyed) {
    World world;
    auto* first = world.createGameObject("first")->addComponent<Manager>();
    auto* second = world.createGameObject("second")->addComponent<Manager>();
    EXPECT_EQ(Manager::Instance.get(), first);
    EXPECT_TRUE(first->holdsSlot);
    EXPECT_FALSE(second->holdsSlot);

    world.destroy(&second->gameObject());
    world.frame(kFrame);
    EXPECT_EQ(Manager::Instance.get(), first) << "a copy that never held the slot leaves it alone";

    world.destroy(&first->gameObject());
    EXPECT_FALSE(Manager::Instance) << "empty as soon as its holder is destroyed";
    world.frame(kFrame);
    auto* third = world.createGameObject("third")->addComponent<Manager>();
    EXPECT_EQ(Manager::Instance.get(), third);
}

TEST_F(SingletonTest, TheSlotIsTakenAtAwakeSoStartOrderDoesNotMatter) {
    World world;
    struct Reader : Behaviour {
        Manager* seen = nullptr;
        void start() override { seen = Manager::Instance.get(); }
    };
    // The reader is activated first; the manager's awake runs before any start.
    auto* reader = world.createGameObject("reader")->addComponent<Reader>();
    auto* manager = world.createGameObject("manager")->addComponent<Manager>();
    world.frame(kFrame);
    EXPECT_EQ(reader->seen, manager);
}

TEST_F(SingletonTest, ALongLivedCopySurvivesSceneLoadsAndASecondCopyDestroysItself) {
    World world;
    world.scenes().registerScene("Menu", [](World& w) { w.createGameObject("controller")->addComponent<Controller>(); });
    world.scenes().loadSceneNow("Menu");
    // Nothing here calls dontDestroyOnLoad; claiming the slot is what must carry this copy through
    // the reload.
    Controller* first = Controller::instance.get();
    ASSERT_NE(first, nullptr);

    world.scenes().loadScene("Menu");
    world.frame(kFrame);  // the load happens at the end of this frame, a second copy awakes
    world.frame(kFrame);
    EXPECT_EQ(Controller::instance.get(), first);
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(world.find("controller"), &first->gameObject()) << "the copy built by the reload is gone";
    EXPECT_EQ(world.findObjectOfType<Controller>(), first);
}

TEST_F(SingletonTest, ResetAllEmptiesEverySlot) {
    World world;
    world.createGameObject("m")->addComponent<Manager>();
    world.createGameObject("c")->addComponent<Controller>();
    ASSERT_TRUE(Manager::Instance);
    ASSERT_TRUE(Controller::instance);
    // The holders are still alive in the World here. When it is torn down later, their onDestroy
    // releases a slot that is already empty, which must do no harm.
    Statics::resetAll();
    EXPECT_FALSE(Manager::Instance);
    EXPECT_FALSE(Controller::instance);
}

} // namespace

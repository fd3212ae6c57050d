/*
 * Checks how a World calls its systems phase by phase: lower order first, new systems from the
 * next phase on, sleeping ones not at all. The systems append to one shared list, and the tests
 * compare it after whole frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Shared by the whole file because systems are constructed with just the World; each test clears
// it first.
std::vector<std::string> calls;

struct Late final : System {
    explicit Late(World&) {}
    int order() const override { return -50; }
    void onInput() override { calls.push_back("late.input"); }
    void onLateUpdate() override { calls.push_back("late.lateUpdate"); }
};

// Creates another system in the middle of a phase, as a first sound played from a click does.
struct Spawner final : System {
    explicit Spawner(World& w) : world(w) {}
    void onInput() override {
        calls.push_back("spawner.input");
        // Runs in every input phase, but only the first call creates Late; the second frame still
        // logs a single late.input.
        world.system<Late>();
    }
    World& world;
};

TEST(SystemTest, SystemsRunInOrderAndOneCreatedMidPhaseJoinsFromTheNextPhase) {
    calls.clear();
    World world;
    world.system<Spawner>();
    world.frame(1.0f / 60);
    // Late's order of -50 would put it ahead of the spawner, but the input phase was already
    // running when it was created, so its first call is lateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner.input", "late.lateUpdate"}));
    calls.clear();
    world.frame(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.input", "spawner.input", "late.lateUpdate"}))
        << "lower order runs first";
}

// Sleeps in its late phase while it has nothing queued; work queued wakes it.
struct Idler final : System {
    explicit Idler(World&) { sleep(kLateUpdate); }
    void onLateUpdate() override {
        calls.push_back("idler.lateUpdate " + std::to_string(queued));
        queued = 0;
        // Sleeping again after each run is what keeps it out of later frames until queue wakes it.
        sleep(kLateUpdate);
    }
    void queue() {
        ++queued;
        wake(kLateUpdate);
    }
    int queued = 0;
};

// Queues work for the idler from an update (ahead of the late phase) or from a system that runs
// ahead of it in the late phase.
struct Queuer final : Behaviour {
    Idler* idler = nullptr;
    int times = 0;
    void update() override {
        if (times > 0) {
            --times;
            idler->queue();
        }
    }
};
struct LateQueuer final : System {
    explicit LateQueuer(World&) {}
    // Puts this system ahead of the idler, so its call to queue wakes the idler while the late
    // phase is already running.
    int order() const override { return -50; }
    void onLateUpdate() override {
        calls.push_back("queuer.lateUpdate");
        if (times > 0) {
            --times;
            idler->queue();
        }
    }
    Idler* idler = nullptr;
    int times = 0;
};

TEST(SystemTest, ASleepingSystemIsLeftOutOfItsPhaseUntilWokenAndAWakeDuringThePhaseCountsFromTheNext) {
    calls.clear();
    World world;
    Idler& idler = world.system<Idler>();
    LateQueuer& late = world.system<LateQueuer>();
    late.idler = &idler;
    Queuer* q = world.createGameObject("queuer")->addComponent<Queuer>();
    q->idler = &idler;
    world.frame(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"queuer.lateUpdate"})) << "asleep from the start";

    calls.clear();
    // The update queues before the late phase begins, so the idler runs in that same frame with 1
    // queued and is absent from the second.
    q->times = 1;
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"queuer.lateUpdate", "idler.lateUpdate 1", "queuer.lateUpdate"}))
        << "woken by an update: called in that frame's phase, in its order, then asleep again";

    calls.clear();
    // In the first frame the wake comes too late for that phase. In the second the queuer adds
    // another item, so the idler runs once with 2. In the third nothing is queued and it sleeps.
    late.times = 2;
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"queuer.lateUpdate", "queuer.lateUpdate", "idler.lateUpdate 2",
                                               "queuer.lateUpdate"}))
        << "woken while its phase ran: called from the next frame's, even when woken again meanwhile";
}

} // namespace

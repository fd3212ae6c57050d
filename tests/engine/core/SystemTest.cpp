#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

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
        world.system<Late>();
    }
    World& world;
};

TEST(SystemTest, SystemsRunInOrderAndOneCreatedMidPhaseJoinsFromTheNextPhase) {
    calls.clear();
    World world;
    world.system<Spawner>();
    world.frame(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner.input", "late.lateUpdate"}));
    calls.clear();
    world.frame(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.input", "spawner.input", "late.lateUpdate"}))
        << "lower order runs first";
}

} // namespace

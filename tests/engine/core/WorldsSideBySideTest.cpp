/*
 * Runs several World objects in one process and checks that clock, input and random source stay
 * apart although game code reads them through static calls. Those calls go to the current world:
 * the one whose frame is running, the one named by a World::Scope, or otherwise the newest one
 * alive. Probe sits in a world and keeps what the static calls told it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/time/FrameClock.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records what the engine's static reads say from inside its own world's hooks.
struct Probe : Behaviour {
    int fixedSteps = 0;
    std::vector<float> draws;
    // No world here uses a scale of -1, so an update that never ran would show up in the checks.
    float scaleSeen = -1;
    bool spaceHeld = false;
    bool pauseOnFirstUpdate = false;
    void fixedUpdate() override { ++fixedSteps; }
    void update() override {
        scaleSeen = Time::timeScale();
        spaceHeld = Input::getKey(Key::Space);
        draws.push_back(Random::value());
        if (pauseOnFirstUpdate) {
            Time::setTimeScale(0);
            pauseOnFirstUpdate = false;
        }
    }
};

TEST(WorldsSideBySide, EachWorldHasItsOwnClockInputAndRandomSource) {
    World fast;
    World slow;
    slow.clock().setTimeScale(0.5f);
    {
        // Without the scope both seeds would go to slow, which was created last and is therefore
        // current.
        World::Scope use(fast);
        Random::init(7);
    }
    {
        World::Scope use(slow);
        Random::init(7);
    }
    slow.inputState().applyKey(Key::Space, true);
    Probe* f = fast.createGameObject("probe")->addComponent<Probe>();
    Probe* s = slow.createGameObject("probe")->addComponent<Probe>();

    for (int i = 0; i < 120; ++i) {
        fast.frame(kFrame);
        slow.frame(kFrame);
    }
    EXPECT_NEAR(fast.clock().time, 2.0, 1e-3);
    EXPECT_NEAR(slow.clock().time, 1.0, 1e-3);
    // 120 frames make 2 seconds, and 100 steps in that time mean 0.02 seconds per fixed step. At
    // half speed slow gets 1 second and 50 steps; the margin of 1 allows for rounding at the edge.
    EXPECT_NEAR(f->fixedSteps, 100, 1);
    EXPECT_NEAR(s->fixedSteps, 50, 1);
    EXPECT_FLOAT_EQ(f->scaleSeen, 1.0f);
    EXPECT_FLOAT_EQ(s->scaleSeen, 0.5f);
    EXPECT_FALSE(f->spaceHeld);
    EXPECT_TRUE(s->spaceHeld);
    EXPECT_EQ(f->draws, s->draws) << "same seed, same sequence, however the frames interleave";
}

TEST(WorldsSideBySide, PausingOneWorldFromItsOwnCodeLeavesTheOtherRunning) {
    World a;
    World b;
    Probe* pa = a.createGameObject("probe")->addComponent<Probe>();
    Probe* pb = b.createGameObject("probe")->addComponent<Probe>();
    pa->pauseOnFirstUpdate = true;
    for (int i = 0; i < 60; ++i) {
        a.frame(kFrame);
        b.frame(kFrame);
    }
    EXPECT_FLOAT_EQ(a.clock().timeScale, 0.0f);
    EXPECT_FLOAT_EQ(b.clock().timeScale, 1.0f);
    // The pause comes from the first update, so a fixed step may already have run in that same
    // frame.
    EXPECT_LE(pa->fixedSteps, 1);
    EXPECT_NEAR(pb->fixedSteps, 50, 1);
}

TEST(WorldsSideBySide, TheNewestWorldLeftBecomesCurrentWhenTheCurrentOneGoes) {
    // A world left alive by an earlier test would stay current after first is gone and spoil the
    // last checks.
    ASSERT_FALSE(World::exists());
    Statics::resetAll();  // the process clock
    auto first = std::make_unique<World>();
    first->clock().setTimeScale(0.25f);
    {
        World second;
        second.clock().setTimeScale(3);
        EXPECT_EQ(&World::current(), &second);
        EXPECT_FLOAT_EQ(Time::timeScale(), 3);
    }
    EXPECT_EQ(&World::current(), first.get());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    first.reset();
    EXPECT_FALSE(World::exists());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the worlds never touched the process clock";
}

} // namespace

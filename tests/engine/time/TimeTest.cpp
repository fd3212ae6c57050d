/*
 * Drives a World by hand, one world.frame(dt) at a time, and checks how time scale, fixed step
 * length, freezing and the frame cap shape what behaviours and coroutines see. Small behaviours
 * record step counts, finish times or phase names in fields or a borrowed log, which the tests
 * read between frames. Time is shared static state, so a test resets it before building its world
 * and again for each table row. A behaviour's start runs inside the first frame, so measurements
 * begin after that frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Starts both waits from the same start call, so they share one beginning. A field still at -1
// means that wait has not ended.
struct Waiter : Behaviour {
    float scaledDoneAt = -1, realDoneAt = -1;
    void start() override {
        startCoroutine(scaled());
        startCoroutine(real());
    }
    Routine scaled() {
        co_await WaitForSeconds(1);
        // Stamped in real time although the wait is scaled; that makes the stretch measurable: one
        // scaled second at scale 0.5 shows up as 2 real seconds.
        scaledDoneAt = Time::realtimeSinceStartup();
    }
    Routine real() {
        co_await WaitForSecondsRealtime(1);
        realDoneAt = Time::realtimeSinceStartup();
    }
};

TEST(TimeTest, ScaledWaitsStretchWithTimeScaleRealtimeWaitsDoNot) {
    struct Case {
        float scale;
        float scaledRealSeconds;  // < 0: never
    } cases[] = {{1.0f, 1.0f}, {0.5f, 2.0f}, {0.0f, -1.0f}};
    for (const Case& c : cases) {
        Statics::resetAll();
        World world;
        Time::setTimeScale(c.scale);
        auto* w = world.createGameObject("w")->addComponent<Waiter>();
        world.frame(kFrame);  // start runs; the waits begin at t = 1 frame
        float begin = Time::realtimeSinceStartup();
        // 300 frames are 5 real seconds, well past the longest finite wait of 2 s. A wait can only
        // end on a frame, hence the tolerance of one and a half frames below.
        for (int i = 0; i < 5 * 60; ++i) world.frame(kFrame);
        SCOPED_TRACE("time scale " + std::to_string(c.scale));
        EXPECT_NEAR(w->realDoneAt - begin, 1.0f, 1.5f * kFrame);
        if (c.scaledRealSeconds < 0) {
            EXPECT_LT(w->scaledDoneAt, 0) << "time scale 0 never ends a scaled wait";
        } else {
            EXPECT_NEAR(w->scaledDoneAt - begin, c.scaledRealSeconds, 1.5f * kFrame);
        }
    }
}

struct StepCounter : Behaviour {
    int steps = 0;
    // The delta time as read from inside fixedUpdate, which should be the fixed step and not the
    // length of the frame.
    float dtSeen = 0;
    void fixedUpdate() override {
        ++steps;
        dtSeen = Time::deltaTime();
    }
};

// Scaling the step together with time keeps the step rate per real second constant. At scale 0.1 a
// real second holds 0.1 s of game time, and 0.1 / 0.002 is again 50 steps.
TEST(TimeTest, FixedStepsPerRealSecondFollowScaledFixedDeltaTime) {
    struct Case {
        float scale;
        int stepsPerSecond;
    } cases[] = {{1.0f, 50}, {0.5f, 50}, {0.1f, 50}, {0.0f, 0}};
    for (const Case& c : cases) {
        Statics::resetAll();
        World world;
        Time::setTimeScale(c.scale);
        // Scale 0 keeps the plain 0.02 step, since multiplying would give a step of zero length.
        Time::setFixedDeltaTime(c.scale > 0 ? 0.02f * c.scale : 0.02f);
        auto* counter = world.createGameObject("c")->addComponent<StepCounter>();
        world.frame(kFrame);
        counter->steps = 0;
        // Two real seconds, so half the count is the rate per second.
        for (int i = 0; i < 120; ++i) world.frame(kFrame);
        SCOPED_TRACE("time scale " + std::to_string(c.scale));
        EXPECT_NEAR(counter->steps / 2.0, c.stepsPerSecond, 1.0);
        if (c.scale > 0) {
            EXPECT_FLOAT_EQ(counter->dtSeen, 0.02f * c.scale) << "deltaTime inside a fixed step";
        }
    }
}

TEST(TimeTest, FrozenTimeRunsNoStepAndThawsToTheScaleTheGameSetMeanwhile) {
    Time::reset();
    World world;
    auto* counter = world.createGameObject("c")->addComponent<StepCounter>();
    auto* waiter = world.createGameObject("w")->addComponent<Waiter>();
    world.frame(kFrame);
    Time::freeze();
    Time::freeze();  // two holders (an ad and an app-open ad)
    counter->steps = 0;
    // 90 frames are 1.5 s, long enough for the one-second real-time wait to end while time is
    // frozen.
    for (int i = 0; i < 90; ++i) {
        // The value written during the freeze is remembered without ending it: delta time stays 0
        // here, and timeScale() reads 0.5 after the last release.
        Time::setTimeScale(0.5f);  // a behaviour that writes the scale every frame
        world.frame(kFrame);
    }
    EXPECT_EQ(counter->steps, 0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_LT(waiter->scaledDoneAt, 0) << "scaled waits stand still";
    EXPECT_GT(waiter->realDoneAt, 0) << "real-time waits go on";
    Time::unfreeze();
    world.frame(kFrame);
    EXPECT_TRUE(Time::frozen()) << "one holder still holds";
    EXPECT_EQ(counter->steps, 0);
    Time::unfreeze();
    Time::unfreeze();  // an extra release does not go below zero
    // 60 frames at half speed give 0.5 s of game time, and 0.5 / 0.02 is 25 steps.
    for (int i = 0; i < 60; ++i) world.frame(kFrame);
    EXPECT_FALSE(Time::frozen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_NEAR(counter->steps, 25, 1) << "a real second at half speed with the unchanged 0.02 s step";
    // Reset must drop a holder that was never released, or the next test would start frozen.
    Time::freeze();
    Time::reset();
    EXPECT_FALSE(Time::frozen());
}

TEST(TimeTest, LongFramesAreCappedSoTheSimulationCannotSpiral) {
    Statics::resetAll();
    World world;
    auto* counter = world.createGameObject("c")->addComponent<StepCounter>();
    // Without the cap, 5 s at a 0.02 step would mean 250 fixed steps in one frame.
    world.frame(5.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime);
    EXPECT_LE(counter->steps, 17);
}

struct PhaseRecorder : Behaviour {
    // Borrowed from the test, which must keep the vector alive while frames run.
    std::vector<std::string>* log;
    explicit PhaseRecorder(std::vector<std::string>* l) : log(l) {}
    void start() override { startCoroutine(endOfFrame()); }
    void update() override { log->push_back("update"); }
    void lateUpdate() override { log->push_back("lateUpdate"); }
    Routine endOfFrame() {
        // The routine re-arms itself after each wake-up, so it logs once per frame for as long as
        // it lives.
        for (;;) {
            co_await WaitForEndOfFrame();
            log->push_back("endOfFrame");
        }
    }
};

TEST(TimeTest, EndOfFrameRoutinesRunAfterUpdateAndLateUpdate) {
    Statics::resetAll();
    World world;
    std::vector<std::string> log;
    world.createGameObject("p")->addComponent<PhaseRecorder>(&log);
    world.frame(kFrame);
    // The second frame shows that the endless routine waits for the next frame's end instead of
    // running again in the same one.
    world.frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "lateUpdate", "endOfFrame", "update", "lateUpdate",
                                             "endOfFrame"}));
}

} // namespace

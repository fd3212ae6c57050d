// A full attempt on "SIMPLE STAIRS" (standing pose, released at a full bar, to the end of the
// attempt), headless without drawing:
// - BM_FullAttempt: seconds of the attempt as a player lives them (the unscaled clock: slow motion
//   stretches them, the physics keeps 50 steps per such second) per wall second (target ≥ 900);
//   the same for scaled game time; and the frame cost against the time Box2D itself spent
//   stepping, over the whole attempt and over the flight alone (from the release to the end:
//   `flight_frame_over_box2d`, target ≤ 1.15), next to the same ratio on the shared benchmark
//   world (the ragdoll on the staircase, engine frames against raw b2World steps).
// - BM_PeakMemory: the peak resident size of the game binary playing that attempt (target < 64 MB).
// - BM_StartToFirstFrame: the game binary from exec to exit after one frame (target < 150 ms).
// The physics layer against raw Box2D on the shared ragdoll scenario is bench_physics'
// BM_EngineOverRaw.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "bench/physics/RagdollScenario.h"
#include "bench/support/GameProcess.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StepClock.h"
#include "engine/time/Time.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStairs = 0, kStanding = 0;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct AttemptFigures {
    double wall = 0;        // seconds of frames, set-up excluded
    double cpu = 0;         // the same in this thread's processor time (steadier on a busy machine)
    double real = 0;        // unscaled (virtual real-time) seconds those frames covered
    double game = 0;        // scaled game seconds
    double box2dStep = 0;   // seconds Box2D spent stepping
    double flightWall = 0;  // frames from the release to the end of the attempt
    double flightBox2d = 0; // Box2D's share of them
    long steps = 0;
    bool ok = false;

    void add(const AttemptFigures& f) {
        wall += f.wall;
        cpu += f.cpu;
        real += f.real;
        game += f.game;
        box2dStep += f.box2dStep;
        flightWall += f.flightWall;
        flightBox2d += f.flightBox2d;
        steps += f.steps;
    }
};

AttemptFigures playOnce() {
    AttemptFigures f;
    AttemptSession session(AttemptSession::Options{kStairs, 1});
    if (!session.ok()) return f;
    Autoplay play(AutoplaySettings{kStairs, kStanding, 1.0f, 1});
    engine::PhysicsWorld& physics = session.world().system<engine::PhysicsWorld>();
    physics.setStepTiming(true);
    long stepsBefore = physics.stepCount();
    const auto t0 = Clock::now();
    const double c0 = threadCpuSeconds();
    for (;;) {
        const bool inFlight = play.flying() != nullptr;
        const double box2dBefore = physics.stepSeconds();
        const double frameStart = engine::stepClockSeconds();
        session.frame();
        const double frameSeconds = engine::stepClockSeconds() - frameStart;
        bool more = play.afterFrame(session.world());
        f.real += engine::Time::unscaledDeltaTime();
        f.game += engine::Time::deltaTime();
        if (inFlight) {
            f.flightWall += frameSeconds;
            f.flightBox2d += physics.stepSeconds() - box2dBefore;
        }
        const long steps = physics.stepCount();
        f.steps += steps - stepsBefore;
        stepsBefore = steps;
        if (!more) break;
    }
    f.box2dStep = physics.stepSeconds();
    f.cpu = threadCpuSeconds() - c0;
    f.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    f.ok = !play.failed() && play.results().size() == 1;
    return f;
}

// The shared benchmark world: 300 engine frames of one step each, and Box2D's share of them.
double benchmarkWorldRatio() {
    const scenario::Scenario s = scenario::ragdollOnStairs();
    engine::Time::reset();
    double frames = 0, box2d = 0;
    {
        engine::World world;
        scenario::buildInEngine(world, s);
        engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();
        physics.setStepTiming(true);
        const double t0 = engine::stepClockSeconds();
        for (int i = 0; i < 300; ++i) world.frame(0.02f);
        frames = engine::stepClockSeconds() - t0;
        box2d = physics.stepSeconds();
    }
    engine::Time::reset();
    return box2d > 0 ? frames / box2d : 0;
}

void BM_FullAttempt(benchmark::State& state) {
    engine::Debug::setEchoInfo(false);
    AttemptFigures total;
    double worldRatio = 0;
    for (auto _ : state) {
        AttemptFigures f = playOnce();
        if (!f.ok) {
            state.SkipWithError("the attempt did not finish");
            return;
        }
        state.SetIterationTime(f.wall);
        total.add(f);
        worldRatio += benchmarkWorldRatio();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["real_s"] = total.real / n;
    state.counters["game_s"] = total.game / n;
    state.counters["speedup"] = total.real / total.wall;
    state.counters["speedup_cpu"] = total.real / total.cpu;
    state.counters["speedup_game"] = total.game / total.wall;
    state.counters["frame_us_per_step"] = total.wall * 1e6 / static_cast<double>(total.steps);
    state.counters["box2d_us_per_step"] = total.box2dStep * 1e6 / static_cast<double>(total.steps);
    state.counters["frame_over_box2d"] = total.box2dStep > 0 ? total.wall / total.box2dStep : 0;
    state.counters["flight_frame_over_box2d"] = total.flightBox2d > 0 ? total.flightWall / total.flightBox2d : 0;
    state.counters["bench_world_frame_over_box2d"] = worldRatio / n;
}

void BM_PeakMemory(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        GameProcess r = runGameProcess(RAGFALL_BINARY, {"--headless", "--map", "0", "--pose", "0", "--charge", "1", "--seed", "1"});
        if (!r.ok) {
            state.SkipWithError("the game binary failed");
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        peak = std::max(peak, r.peakKb);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    // A run without autoplay saves its settings and log: into a scratch folder, fresh each time
    // like a first start, never the player's.
    const auto folder =
        std::filesystem::temp_directory_path() / ("ragfall-attempt-bench-" + std::to_string(::getpid()));
    double total = 0, best = 1e9;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        GameProcess r = runGameProcess(RAGFALL_BINARY, {"--headless", "--frames", "1", "--seed", "1", "--data-dir", folder.string()});
        if (!r.ok) {
            state.SkipWithError("the game binary failed");
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        total += r.wallSeconds;
        best = std::min(best, r.wallSeconds);
    }
    std::filesystem::remove_all(folder);
    state.counters["mean_ms"] = total * 1000 / static_cast<double>(state.iterations());
    state.counters["best_ms"] = best * 1000;
}

} // namespace

BENCHMARK(BM_FullAttempt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

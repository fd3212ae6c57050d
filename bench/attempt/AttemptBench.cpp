// A full attempt on "SIMPLE STAIRS" (standing pose, released at a full bar, to the end of the
// attempt), headless without drawing:
// - BM_FullAttempt: seconds of the attempt as a player lives them (from the press to the end, on
//   the unscaled clock: slow motion stretches them, the physics keeps 50 steps per such second)
//   per wall second of its frames (target ≥ 900);
//   the same for scaled game time; and the frame cost against the time Box2D itself spent
//   stepping, over the whole attempt and over the flight alone (from the release to the end:
//   `flight_frame_over_box2d`, target ≤ 1.15), next to the same ratio on the shared benchmark
//   world (the ragdoll on the staircase, engine frames against raw b2World steps).
// - BM_PeakMemory: the peak resident size of the game binary playing that attempt (target < 64 MB).
// - BM_OneShotAttempt: the game binary playing that attempt as a whole process, against the
//   attempt's own wall time (its line's wallSeconds): what set-up and teardown cost around it.
// - BM_StartToFirstFrame: the game binary from exec to exit after one frame (target < 150 ms).
// The physics layer against raw Box2D on the shared ragdoll scenario is bench_physics'
// BM_EngineOverRaw.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "bench/attempt/AttemptRun.h"
#include "bench/physics/RagdollScenario.h"
#include "bench/support/GameProcess.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StepClock.h"
#include "engine/time/Time.h"

namespace {

constexpr int kStairs = 0, kStanding = 0;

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
    AttemptRun total;
    double worldRatio = 0;
    for (auto _ : state) {
        AttemptRun run = playAttempts(AttemptPlan{kStairs, kStanding, 1.0f, 1});
        if (!run.ok) {
            state.SkipWithError("the attempt did not finish");
            return;
        }
        state.SetIterationTime(run.attempt().wall);
        total.add(run);
        worldRatio += benchmarkWorldRatio();
    }
    const double n = static_cast<double>(state.iterations());
    const PhaseFigures a = total.attempt();
    const PhaseFigures& flight = total.flight;
    state.counters["real_s"] = a.real / n;
    state.counters["game_s"] = a.game / n;
    state.counters["speedup"] = a.real / a.wall;
    state.counters["speedup_cpu"] = a.real / a.cpu;
    state.counters["speedup_game"] = a.game / a.wall;
    state.counters["frame_us_per_step"] = a.wall * 1e6 / static_cast<double>(a.steps);
    state.counters["box2d_us_per_step"] = a.box2d * 1e6 / static_cast<double>(a.steps);
    state.counters["frame_over_box2d"] = a.box2d > 0 ? a.wall / a.box2d : 0;
    state.counters["flight_frame_over_box2d"] = flight.box2d > 0 ? flight.wall / flight.box2d : 0;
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

/// The "wallSeconds" of an autoplay line; negative when the line has none.
double lineWallSeconds(const std::string& line) {
    const std::string key = "\"wallSeconds\": ";
    const std::size_t at = line.find(key);
    return at == std::string::npos ? -1 : std::strtod(line.c_str() + at + key.size(), nullptr);
}

void BM_OneShotAttempt(benchmark::State& state) {
    std::vector<double> process, attempt, outside;
    for (auto _ : state) {
        GameProcess r = runGameProcess(
            RAGFALL_BINARY, {"--headless", "--map", "0", "--pose", "0", "--charge", "1", "--seed", "1", "--attempts", "1"}, true);
        const double line = lineWallSeconds(r.output);
        if (!r.ok || line < 0) {
            state.SkipWithError("the game binary failed or printed no attempt line");
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        process.push_back(r.wallSeconds * 1e3);
        attempt.push_back(line * 1e3);
        outside.push_back((r.wallSeconds - line) * 1e3);
    }
    state.counters["process_ms_median"] = medianOf(process);
    state.counters["attempt_ms_median"] = medianOf(attempt);
    state.counters["outside_attempt_ms_median"] = medianOf(outside);
    state.counters["outside_share"] = medianOf(outside) / medianOf(process);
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
BENCHMARK(BM_OneShotAttempt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

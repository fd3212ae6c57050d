// How the cost grows:
// - BM_RagdollsInOneWorld/N: N copies of the shared benchmark world (a ragdoll on its own
//   staircase, 100 units apart) in one World, 300 frames of one step each: microseconds per step
//   and per ragdoll-step, for the engine and for raw Box2D on the same bodies, and their ratio.
// - BM_AttemptsInOneProcess/N: N attempts in a row in one session (the autoplay's retry path):
//   milliseconds per attempt (wall and this thread's processor time) and the resident memory added after the first attempt, so that a leak
//   or a per-attempt slowdown shows as growth between N = 1, 20 and 100.
#include <chrono>
#include <cstdio>
#include <memory>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "bench/attempt/AttemptRun.h"
#include "bench/physics/RagdollScenario.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSteps = 300;
constexpr float kStep = 0.02f;

scenario::Scenario copy(int k) {
    scenario::Scenario s = scenario::ragdollOnStairs();
    const engine::Vector2 shift{100.0f * static_cast<float>(k), 0};
    s.origin = s.origin + shift;
    s.firstStair = s.firstStair + shift;
    return s;
}

double rawSeconds(int ragdolls) {
    b2World world(b2Vec2(0, -9.81f));
    for (int k = 0; k < ragdolls; ++k) scenario::buildRaw(world, copy(k));
    const auto t0 = Clock::now();
    for (int i = 0; i < kSteps; ++i) world.Step(kStep, 8, 3);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double engineSeconds(int ragdolls) {
    engine::Time::reset();
    double seconds = 0;
    {
        engine::World world;
        for (int k = 0; k < ragdolls; ++k) scenario::buildInEngine(world, copy(k));
        const auto t0 = Clock::now();
        for (int i = 0; i < kSteps; ++i) world.frame(kStep);
        seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    engine::Time::reset();
    return seconds;
}

void BM_RagdollsInOneWorld(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double raw = 0, eng = 0;
    for (auto _ : state) {
        const double r = rawSeconds(n), e = engineSeconds(n);
        raw += r;
        eng += e;
        state.SetIterationTime(e);
    }
    const double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["engine_us_per_step"] = eng * 1e6 / steps;
    state.counters["raw_us_per_step"] = raw * 1e6 / steps;
    state.counters["engine_us_per_ragdoll_step"] = eng * 1e6 / steps / n;
    state.counters["ratio"] = raw > 0 ? eng / raw : 0;
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_AttemptsInOneProcess(benchmark::State& state) {
    engine::Debug::setEchoInfo(false);
    const int n = static_cast<int>(state.range(0));
    double seconds = 0, cpu = 0, growth = 0;
    for (auto _ : state) {
        AttemptSession session(AttemptSession::Options{0, 1});
        if (!session.ok()) {
            state.SkipWithError("the attempt scene did not open");
            return;
        }
        Autoplay play(AutoplaySettings{0, 0, 1.0f, n});
        // Memory is counted from the end of the first attempt: what each further one keeps.
        double before = -1;
        const auto t0 = Clock::now();
        const double c0 = threadCpuSeconds();
        do {
            session.frame();
            if (before < 0 && !play.results().empty()) before = residentMegabytes();
        } while (play.afterFrame(session.world()));
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        cpu += threadCpuSeconds() - c0;
        if (play.failed() || static_cast<int>(play.results().size()) != n) {
            state.SkipWithError("the attempts did not finish");
            return;
        }
        growth += before < 0 ? 0 : residentMegabytes() - before;
        seconds += s;
        state.SetIterationTime(s);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_per_attempt"] = seconds * 1000 / runs / n;
    state.counters["cpu_ms_per_attempt"] = cpu * 1000 / runs / n;
    state.counters["rss_growth_after_first_MB"] = growth / runs;
}

} // namespace

BENCHMARK(BM_RagdollsInOneWorld)->Arg(1)->Arg(5)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AttemptsInOneProcess)->Arg(1)->Arg(20)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The frame cost of the attempt's still phases, held for many frames so that a profile of one of
// them sees nothing else (headless, no drawing, map 0, standing pose):
// The iteration time is the held frames' (kFrames of them).
// - BM_ChargingFrame: the play control held down, the power bar swinging, the body standing.
// - BM_EndScreenFrame: the end-of-attempt screen up after a first attempt, nothing pressed.
// - BM_Reset: the attempt reset (the body destroyed and built again, the hazards reset) and the
//   frame it lands in, over and over before any launch: the cost a retry adds to its frames.
#include <chrono>

#include <benchmark/benchmark.h>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "bench/attempt/AttemptRun.h"
#include "engine/log/Debug.h"
#include "game/ragdoll/PlayerControlManager.h"

namespace {

constexpr int kFrames = 3000;
constexpr int kPatienceFrames = 5000;

/// Plays until autoplay reaches `phase`, then stops driving: whatever was pressed stays pressed.
bool reach(AttemptSession& session, Autoplay& play, Autoplay::Phase phase) {
    for (int i = 0; i < kPatienceFrames && play.phase() != phase; ++i) {
        session.frame();
        if (!play.afterFrame(session.world())) return false;
    }
    return play.phase() == phase;
}

void holdPhase(benchmark::State& state, Autoplay::Phase phase, int attempts) {
    engine::Debug::setEchoInfo(false);
    double cpu = 0;
    long frames = 0;
    for (auto _ : state) {
        AttemptSession session(AttemptSession::Options{0, 1});
        Autoplay play(AutoplaySettings{0, 0, 1.0f, attempts});
        if (!session.ok() || !reach(session, play, phase)) {
            state.SkipWithError("the phase was not reached");
            return;
        }
        const double c0 = threadCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) session.frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        cpu += threadCpuSeconds() - c0;
        frames += kFrames;
    }
    state.counters["cpu_us_per_frame"] = cpu * 1e6 / static_cast<double>(frames);
}

void BM_ChargingFrame(benchmark::State& state) { holdPhase(state, Autoplay::Phase::Charging, 1); }

void BM_EndScreenFrame(benchmark::State& state) { holdPhase(state, Autoplay::Phase::Retry, 2); }

void BM_Reset(benchmark::State& state) {
    engine::Debug::setEchoInfo(false);
    AttemptSession session(AttemptSession::Options{0, 1});
    Autoplay play(AutoplaySettings{0, 0, 1.0f, 1});
    if (!session.ok() || !reach(session, play, Autoplay::Phase::Press) || !PlayerControlManager::Instance) {
        state.SkipWithError("the attempt scene did not set up");
        return;
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        PlayerControlManager::Instance->click_Reset(false);
        session.frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

} // namespace

BENCHMARK(BM_ChargingFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EndScreenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Reset)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);

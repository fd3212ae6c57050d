// The busiest hazard level: of the shipped levels, the one whose full-charge attempt (standing
// pose) keeps the most bodies simulated at once (projectiles, rockets, crates, meteors, arrows,
// pendulums and the ragdoll), played headless without drawing:
// - BM_BusiestHazardAttempt: seconds of the attempt as a player lives them (the unscaled clock)
//   per wall second (target ≥ 300), with the level's name index and its peak body count.
// - BM_BusiestHazardPeakMemory: the peak resident size of the game binary playing that attempt
//   (target < 64 MB).
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "bench/support/GameProcess.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/hazards/GunManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStanding = 0;
/// Map slots looked at for hazard levels (a slot past the table plays the first level).
constexpr int kMapSlots = 64;

struct Run {
    double wall = 0, real = 0;
    int peakBodies = 0;
    bool ok = false;
    bool hazardous = false;
};

int simulatedBodies(engine::World& world) {
    int n = 0;
    for (engine::Rigidbody2D* b : world.findObjectsOfType<engine::Rigidbody2D>())
        n += b->simulated() && b->gameObject().activeInHierarchy();
    return n;
}

/// Plays map `map` unless `hazardsOnly` and its level has no hazard manager.
Run play(int map, bool hazardsOnly = false) {
    Run r;
    AttemptSession session(AttemptSession::Options{map, 1});
    if (!session.ok()) return r;
    r.hazardous = static_cast<bool>(GunManager::instance);
    if (hazardsOnly && !r.hazardous) return r;
    Autoplay autoplay(AutoplaySettings{map, kStanding, 1.0f, 1});
    const auto t0 = Clock::now();
    for (;;) {
        session.frame();
        const bool more = autoplay.afterFrame(session.world());
        r.real += engine::Time::unscaledDeltaTime();
        if (autoplay.flying()) r.peakBodies = std::max(r.peakBodies, simulatedBodies(session.world()));
        if (!more) break;
    }
    r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    r.ok = !autoplay.failed() && autoplay.results().size() == 1;
    return r;
}

/// The map slot of the busiest hazard level (counting bodies costs time: found once).
int busiestMap() {
    static const int busiest = [] {
        int best = -1, bodies = -1;
        for (int map = 0; map < kMapSlots; ++map) {
            Run r = play(map, true);
            if (!r.ok) continue;
            if (r.peakBodies > bodies) {
                bodies = r.peakBodies;
                best = map;
            }
        }
        return best;
    }();
    return busiest;
}

void BM_BusiestHazardAttempt(benchmark::State& state) {
    engine::Debug::setEchoInfo(false);
    const int map = busiestMap();
    if (map < 0) {
        state.SkipWithError("no hazard level plays");
        return;
    }
    double wall = 0, real = 0;
    int bodies = 0;
    for (auto _ : state) {
        Run r = play(map);
        if (!r.ok) {
            state.SkipWithError("the attempt did not finish");
            return;
        }
        state.SetIterationTime(r.wall);
        wall += r.wall;
        real += r.real;
        bodies = r.peakBodies;
    }
    state.counters["map"] = map;
    state.counters["peak_bodies"] = bodies;
    state.counters["real_s"] = real / static_cast<double>(state.iterations());
    state.counters["speedup"] = real / wall;
}

void BM_BusiestHazardPeakMemory(benchmark::State& state) {
    engine::Debug::setEchoInfo(false);
    const int map = busiestMap();
    if (map < 0) {
        state.SkipWithError("no hazard level plays");
        return;
    }
    long peak = 0;
    for (auto _ : state) {
        GameProcess r =
            runGameProcess(RAGFALL_BINARY, {"--headless", "--map", std::to_string(map), "--pose", "0", "--charge", "1", "--seed", "1"});
        if (!r.ok) {
            state.SkipWithError("the game binary failed");
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        peak = std::max(peak, r.peakKb);
    }
    state.counters["map"] = map;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

} // namespace

BENCHMARK(BM_BusiestHazardAttempt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BusiestHazardPeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

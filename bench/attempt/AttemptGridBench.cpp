// Attempts over the first maps and every pose (and every vehicle), in process, headless without
// drawing: one session per case playing two attempts (so the retry path and its end screen are
// timed too), each frame timed by the autoplay phase it ran in. Reported over the cases, as the
// median and the range (_min, _max):
// - speedup: seconds of the attempt as the player lives them (unscaled, from the press to the
//   end, slow motion included) per wall second (target: median ≥ 900); speedup_cpu the same in
//   processor time; speedup_game: scaled game seconds per wall second;
// - flight_frame_over_box2d: the flight's frame time over Box2D's own step time (target ≤ 1.15);
//   flight_typical_frame_over_box2d: the median stepping frame's own ratio, without the weight of
//   the few frames that carry one-off work (a coin's save, the attempt's end and its save);
// - where the wall time goes: charging_share (of the press-to-end time), and the cost of a frame
//   charging, flying and on the end screen; end_screen_ms, the end screen with its retry.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/attempt/AttemptRun.h"
#include "engine/log/Debug.h"
#include "game/vehicles/VehicleList.h"

namespace {

constexpr int kMaps = 3, kPoses = 6, kAttemptsPerCase = 2;

double ratio(double a, double b) { return b > 0 ? a / b : 0; }

void report(benchmark::State& state, const std::string& name, std::vector<double> values) {
    if (values.empty()) return;
    state.counters[name + "_median"] = medianOf(values);
    state.counters[name + "_min"] = *std::min_element(values.begin(), values.end());
    state.counters[name + "_max"] = *std::max_element(values.begin(), values.end());
}

/// Plays every case once per benchmark iteration and reports the figures over the cases.
void playCases(benchmark::State& state, const std::vector<AttemptPlan>& cases) {
    engine::Debug::setEchoInfo(false);
    std::vector<AttemptRun> totals(cases.size());
    for (auto _ : state) {
        double wall = 0;
        for (std::size_t k = 0; k < cases.size(); ++k) {
            AttemptRun run = playAttempts(cases[k]);
            if (!run.ok) {
                state.SkipWithError(("map " + std::to_string(cases[k].map) + " pose " + std::to_string(cases[k].pose) +
                                     (cases[k].vehicle.empty() ? "" : " " + cases[k].vehicle) + " did not finish")
                                        .c_str());
                return;
            }
            wall += run.attempt().wall;
            totals[k].add(run);
        }
        state.SetIterationTime(wall);
    }
    std::vector<double> speedup, speedupCpu, speedupGame, flightRatio, flightTypical, chargingShare, chargingUs,
        flightUs, endUs, endMs;
    for (const AttemptRun& t : totals) {
        const PhaseFigures a = t.attempt();
        speedup.push_back(ratio(a.real, a.wall));
        speedupCpu.push_back(ratio(a.real, a.cpu));
        speedupGame.push_back(ratio(a.game, a.wall));
        flightRatio.push_back(ratio(t.flight.wall, t.flight.box2d));
        flightTypical.push_back(medianOf(t.flight.stepFrameRatios));
        chargingShare.push_back(ratio(t.charging.wall, a.wall));
        chargingUs.push_back(ratio(t.charging.wall * 1e6, static_cast<double>(t.charging.frames)));
        flightUs.push_back(ratio(t.flight.wall * 1e6, static_cast<double>(t.flight.frames)));
        endUs.push_back(ratio(t.endScreen.wall * 1e6, static_cast<double>(t.endScreen.frames)));
        // One end screen and retry per case and iteration (the last attempt's end is not waited on).
        endMs.push_back(t.endScreen.wall * 1e3 / static_cast<double>(state.iterations()));
    }
    state.counters["cases"] = static_cast<double>(cases.size());
    report(state, "speedup", speedup);
    report(state, "speedup_cpu", speedupCpu);
    report(state, "speedup_game", speedupGame);
    report(state, "flight_frame_over_box2d", flightRatio);
    report(state, "flight_typical_frame_over_box2d", flightTypical);
    report(state, "charging_share", chargingShare);
    report(state, "charging_us_per_frame", chargingUs);
    report(state, "flight_us_per_frame", flightUs);
    report(state, "end_screen_us_per_frame", endUs);
    report(state, "end_screen_ms", endMs);
}

void BM_AttemptsOverMapsAndPoses(benchmark::State& state) {
    std::vector<AttemptPlan> cases;
    for (int map = 0; map < kMaps; ++map)
        for (int pose = 0; pose < kPoses; ++pose) cases.push_back({map, pose, 1.0f, kAttemptsPerCase, {}});
    playCases(state, cases);
}

void BM_VehicleAttemptsOverMaps(benchmark::State& state) {
    std::vector<AttemptPlan> cases;
    for (int map = 0; map < kMaps; ++map)
        for (const std::string& vehicle : VehicleList::names()) cases.push_back({map, 0, 1.0f, kAttemptsPerCase, vehicle});
    playCases(state, cases);
}

} // namespace

BENCHMARK(BM_AttemptsOverMapsAndPoses)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VehicleAttemptsOverMaps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Per-step cost of the physics layer against raw Box2D on the same scene: the ragdoll dropped
// on the staircase, 300 steps (six seconds of tumbling). The engine side runs whole World frames
// of one fixed step each, with a behaviour on every bone counting collision enters; the raw side
// only calls b2World::Step. Target: engine ≤ 1.25 × raw.
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "bench/physics/RagdollScenario.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace {

constexpr int kSteps = 300;
constexpr float kStep = 0.02f;
using Clock = std::chrono::steady_clock;

class EnterCounter : public engine::Behaviour {
public:
    int enters = 0;
    void onCollisionEnter2D(const engine::Collision2D&) override { ++enters; }
};

// Seconds spent stepping (set-up and tear-down excluded).
double rawEpisode(const scenario::Scenario& s) {
    b2World world(b2Vec2(0, -9.81f));
    scenario::buildRaw(world, s);
    auto t0 = Clock::now();
    for (int i = 0; i < kSteps; ++i) world.Step(kStep, 8, 3);
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(world.GetBodyList()->GetPosition());
    return std::chrono::duration<double>(t1 - t0).count();
}

double engineEpisode(const scenario::Scenario& s, int& enters) {
    engine::Time::reset();
    auto world = std::make_unique<engine::World>();
    std::vector<EnterCounter*> counters;
    scenario::buildInEngine(*world, s, [&](engine::GameObject& bone) { counters.push_back(bone.addComponent<EnterCounter>()); });
    auto t0 = Clock::now();
    for (int i = 0; i < kSteps; ++i) world->frame(kStep);
    auto t1 = Clock::now();
    for (EnterCounter* c : counters) enters += c->enters;
    world.reset();
    engine::Time::reset();
    return std::chrono::duration<double>(t1 - t0).count();
}

void perStep(benchmark::State& state, double seconds, const char* name) {
    state.counters[name] = benchmark::Counter(seconds * 1e6 / kSteps, benchmark::Counter::kAvgIterations);
}

void BM_RawBox2D(benchmark::State& state) {
    const scenario::Scenario s = scenario::ragdollOnStairs();
    double total = 0;
    for (auto _ : state) {
        double t = rawEpisode(s);
        state.SetIterationTime(t);
        total += t;
    }
    perStep(state, total, "us_per_step");
}

void BM_Engine(benchmark::State& state) {
    const scenario::Scenario s = scenario::ragdollOnStairs();
    double total = 0;
    int enters = 0;
    for (auto _ : state) {
        double t = engineEpisode(s, enters);
        state.SetIterationTime(t);
        total += t;
    }
    perStep(state, total, "us_per_step");
    state.counters["enters_per_run"] = benchmark::Counter(enters, benchmark::Counter::kAvgIterations);
}

// Both sides in each iteration, in alternating order, so clock and cache drift hit both alike.
void BM_EngineOverRaw(benchmark::State& state) {
    const scenario::Scenario s = scenario::ragdollOnStairs();
    double raw = 0, eng = 0;
    int enters = 0;
    bool rawFirst = true;
    for (auto _ : state) {
        double r, e;
        if (rawFirst) {
            r = rawEpisode(s);
            e = engineEpisode(s, enters);
        } else {
            e = engineEpisode(s, enters);
            r = rawEpisode(s);
        }
        rawFirst = !rawFirst;
        raw += r;
        eng += e;
        state.SetIterationTime(r + e);
    }
    perStep(state, raw, "raw_us_per_step");
    perStep(state, eng, "engine_us_per_step");
    state.counters["ratio"] = raw > 0 ? eng / raw : 0;
}

} // namespace

BENCHMARK(BM_RawBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Engine)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineOverRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The frame loop's own cost with no physics and no drawing: a world shaped like the attempt's
// in flight (a few behaviours that run every frame or every step, hundreds of behaviours on hidden
// panels and pooled effects, an effect shown and hidden every few frames, a routine polling a
// condition, systems that override some phases only). The hooks themselves do almost nothing, so
// the time per frame is the dispatch: the hook passes, the phase system lists, the scheduler and
// the end-of-frame checks. The argument scales the hidden behaviours (1: as in an attempt).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

long g_calls = 0;

struct Updater : Behaviour {
    void update() override { ++g_calls; }
};
struct Stepper : Behaviour {
    void fixedUpdate() override { ++g_calls; }
};
struct Follower : Behaviour {
    void lateUpdate() override { ++g_calls; }
};
/// Hidden panel parts: some override a hook (buttons), most override none (layout, labels).
struct PanelButton : Behaviour {
    void update() override { ++g_calls; }
};
struct PanelPart : Behaviour {
    void start() override { ++g_calls; }
};
struct Effect : Behaviour {
    void update() override { ++g_calls; }
    void fixedUpdate() override { ++g_calls; }
    void lateUpdate() override { ++g_calls; }
};

/// Shows the pooled effect for two frames of every six: the activity changes the passes see.
struct EffectToggler : Behaviour {
    GameObject* effect = nullptr;
    void update() override { effect->setActive(Time::frameCount() % 6 < 2); }
};

struct Poller : Behaviour {
    void start() override { startCoroutine(poll()); }
    Routine poll() {
        co_await WaitUntil([] { return ++g_calls < 0; });
    }
};

struct StepSystem : System {
    explicit StepSystem(World&) {}
    void onFixedStep(float) override { ++g_calls; }
};
struct LateSystem : System {
    explicit LateSystem(World&) {}
    void onLateUpdate() override { ++g_calls; }
};
struct RenderOnly : System {
    explicit RenderOnly(World&) {}
    void onRender() override { ++g_calls; }
};

void BM_FlightShapedFrame(benchmark::State& state) {
    Time::reset();
    World world;
    world.system<StepSystem>();
    world.system<LateSystem>();
    world.system<RenderOnly>();
    const int scale = static_cast<int>(state.range(0));
    for (int i = 0; i < 12; ++i) world.createGameObject("body")->addComponent<Updater>();
    for (int i = 0; i < 8; ++i) world.createGameObject("coin")->addComponent<Stepper>();
    world.createGameObject("readouts")->addComponent<Follower>();
    world.createGameObject("poller")->addComponent<Poller>();
    for (int p = 0; p < 8 * scale; ++p) {
        GameObject* panel = world.createGameObject("panel");
        panel->setActive(false);
        for (int i = 0; i < 14; ++i) {
            GameObject* part = world.createGameObject("part", &panel->transform());
            part->addComponent<PanelPart>();
            if (i % 4 == 0) part->addComponent<PanelButton>();
        }
    }
    for (int i = 0; i < 24 * scale; ++i) {
        GameObject* pooled = world.createGameObject("pooled");
        pooled->setActive(false);
        pooled->addComponent<Effect>();
    }
    GameObject* effect = world.createGameObject("effect");
    effect->addComponent<Effect>();
    world.createGameObject("toggler")->addComponent<EffectToggler>()->effect = effect;
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60.0f);

    for (auto _ : state) world.frame(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(world.objectCount());
    benchmark::DoNotOptimize(g_calls);
}

}  // namespace

BENCHMARK(BM_FlightShapedFrame)->Arg(1)->Arg(10)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

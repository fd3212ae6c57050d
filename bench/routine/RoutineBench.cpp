// A frame's cost with many routines parked on timers that are not due yet: the scheduler must
// not visit them.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

Routine sleeper(float seconds, bool realtime) {
    for (;;) {
        if (realtime)
            co_await WaitForSecondsRealtime(seconds);
        else
            co_await WaitForSeconds(seconds);
    }
}

void BM_FrameWithParkedTimers(benchmark::State& state) {
    Time::reset();
    World world;
    auto* host = world.createGameObject("host")->addComponent<Host>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) host->startCoroutine(sleeper(1e6f + static_cast<float>(i), i % 2 == 0));
    world.frame(1.0f / 60.0f);
    for (auto _ : state) world.frame(1.0f / 60.0f);
    state.counters["routines"] = static_cast<double>(world.scheduler().activeCount());
}

}  // namespace

BENCHMARK(BM_FrameWithParkedTimers)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

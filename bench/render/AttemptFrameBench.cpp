// Drawing one 1280 × 720 frame of the attempt scene in the software renderer (target: median
// under 2.5 ms), over a whole autoplayed attempt on each level (standing pose, full bar): the
// launch pose, the flight with the camera panning along off-screen ground, the impacts' particles
// and the summary card. Each frame is stepped and drawn as the game does it, then drawn once
// more under the clock, so the figure is the drawing alone. Counters: median and 95th
// percentile per frame in ms of wall time, the median in this thread's processor time (steadier
// on a busy machine), and the frames measured.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

void BM_AttemptFrame720(benchmark::State& state) {
    engine::Debug::setEchoInfo(false);
    const int map = static_cast<int>(state.range(0));
    std::vector<double> frames, cpu;
    for (auto _ : state) {
        AttemptSession session(AttemptSession::Options{map, 7});
        if (!session.ok() || !session.startDrawing()) {
            state.SkipWithError("the attempt scene cannot draw");
            return;
        }
        auto& render = session.world().system<engine::RenderSystem>();
        Autoplay play(AutoplaySettings{map, 0, 1.0f, 1});
        double timed = 0;
        for (bool more = true; more;) {
            session.frame();
            more = play.afterFrame(session.world());
            const auto t0 = Clock::now();
            const double c0 = threadCpuSeconds();
            render.onRender();
            cpu.push_back(threadCpuSeconds() - c0);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            frames.push_back(s);
            timed += s;
        }
        if (play.failed()) {
            state.SkipWithError("the attempt did not finish");
            return;
        }
        state.SetIterationTime(timed);
    }
    state.counters["median_ms"] = percentile(frames, 0.5) * 1000;
    state.counters["p95_ms"] = percentile(frames, 0.95) * 1000;
    state.counters["median_cpu_ms"] = percentile(cpu, 0.5) * 1000;
    state.counters["frames"] = static_cast<double>(frames.size());
}

} // namespace

BENCHMARK(BM_AttemptFrame720)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// The way into the game, headless without drawing:
// - BM_ColdStartToMenu: the game binary from exec to exit after the menu's first frame
//   (`--scene Menu --frames 1` on a fresh data folder: first-launch set-up included; target < 150 ms).
// - BM_MenuToAttempt: from the frame in which a map is chosen (the attempt scene is asked for) to
//   the end of the attempt scene's first frame, in one process (target < 80 ms).
// - BM_MenuIntroFrame: processor time per frame of the menu intro, over the drive, the freeze
//   and the title coming in (target: at most 2 ms per frame, `max_ms` the worst frame).
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/Scenes.h"
#include "bench/support/GameProcess.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/GameStatics.h"
#include "game/ragdoll/SlowMotionIntro.h"
#include "game/screens/StartManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game's scenes in a world of their own, as the binary sets them up (in-memory store, no sound).
class Game {
public:
    Game() {
        registerGameComponents(engine::ComponentRegistry::instance());
        resetStatics();
        engine::Debug::setEcho(false);
        engine::AudioDevice::instance().keepClosed(true, "benchmark");
        engine::Prefs::use(&store_);
        world_ = std::make_unique<engine::World>();
        registerScenes(*world_);
    }
    ~Game() {
        world_.reset();
        engine::Prefs::use(nullptr);
        engine::AudioDevice::instance().keepClosed(false);
        resetStatics();
        engine::Debug::setEcho(true);
    }
    engine::World& world() { return *world_; }
    void frame() { world_->frame(kFrame); }

private:
    engine::SettingsStore store_;
    std::unique_ptr<engine::World> world_;
};

void BM_ColdStartToMenu(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("ragfall-menu-bench-" + std::to_string(::getpid()));
    double total = 0, best = 1e9;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        const GameProcess run = runGameProcess(
            RAGFALL_BINARY, {"--headless", "--scene", "Menu", "--frames", "1", "--seed", "1", "--data-dir", folder.string()});
        const double seconds = run.wallSeconds;
        if (!run.ok) {
            state.SkipWithError("the game binary failed");
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        best = std::min(best, seconds);
    }
    std::filesystem::remove_all(folder);
    state.counters["mean_ms"] = total * 1000 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["best_ms"] = best * 1000;
}

void BM_MenuToAttempt(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        Game game;
        game.world().scenes().loadSceneNow("Menu");
        for (int i = 0; i < 30; ++i) game.frame();
        const auto t0 = Clock::now();
        game.world().scenes().loadScene("TEST");
        game.frame();  // the menu's last frame; the attempt scene is built at its end
        game.frame();  // the attempt's first frame
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
        if (game.world().scenes().activeScene().name != "TEST") state.SkipWithError("the attempt scene did not open");
    }
    state.counters["worst_ms"] = worst * 1000;
}

void BM_MenuIntroFrame(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        Game game;
        game.world().scenes().loadSceneNow("Menu");
        game.frame();
        double cpu = 0;
        // Eight seconds: the wait, the drive at double speed, the freeze, the title coming in.
        for (int i = 0; i < 8 * 60; ++i) {
            const double c0 = threadCpuSeconds();
            game.frame();
            const double spent = threadCpuSeconds() - c0;
            frames.push_back(spent);
            cpu += spent;
        }
        state.SetIterationTime(cpu / (8 * 60));
        if (!SlowMotionIntro::Instance || !SlowMotionIntro::Instance->locked)
            state.SkipWithError("the intro never reached its freeze");
    }
    std::sort(frames.begin(), frames.end());
    if (frames.empty()) return;
    state.counters["median_ms"] = frames[frames.size() / 2] * 1000;
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100] * 1000;
    state.counters["max_ms"] = frames.back() * 1000;
}

} // namespace

BENCHMARK(BM_ColdStartToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MenuToAttempt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MenuIntroFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

// What a player waits for and what a window burns, measured on the game binary:
// - BM_StartToFirstFrame: exec to exit after the first frame of the loading screen, headless
//   (`--headless --frames 1`, a fresh data folder per run): the median of 20 runs in processor
//   time (user + system, `cpu_ms`, target < 20 ms) and in wall time (`wall_ms`).
// - BM_WindowFrameCpu/<screen>: processor time per frame of a 1280 × 720 window on the loading
//   screen, the menu, the map list, both shops, the attempt and the end card (the difference
//   between a long and a short run that reach the same screen, so start-up and the way there
//   cancel out; median of 3), and the peak resident size of the longer run (target: < 4 ms per
//   frame). BM_WindowSessionPeak: the peak resident size of a window run through the menu, the
//   map list and one throw to its end card (target: < 48 MB). Both need a display: run them
//   under `xvfb-run -s "-screen 0 1280x720x24"` to measure the software path.
// - BM_DrawnFrameCpu/<screen>/<replay>: in process, the processor time of one frame of the loading
//   screen, the menu, the map list (PLAY pressed) or the attempt before the throw, drawn onto a
//   1280 × 720 surface, with drawing caches replaying (1) and without (0); `text_lines_per_frame`
//   counts text lines rasterised afresh in those frames (0 when the text cache holds the screen).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/Scenes.h"
#include "bench/support/GameProcess.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Debug.h"
#include "engine/render/DrawingCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/GameStatics.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The game binary with `args`, a fresh data folder, output discarded.
GameProcess runGame(std::vector<std::string> args) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("ragfall-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    args.insert(args.end(), {"--seed", "1", "--data-dir", folder.string()});
    GameProcess r = runGameProcess(RAGFALL_BINARY, std::move(args));
    std::filesystem::remove_all(folder);
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    std::vector<double> cpu, wall;
    for (auto _ : state) {
        const GameProcess r = runGame({"--headless", "--frames", "1"});
        if (!r.ok) {
            state.SkipWithError("the game binary failed");
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        cpu.push_back(r.cpuSeconds * 1e3);
        wall.push_back(r.wallSeconds * 1e3);
    }
    state.counters["cpu_ms"] = median(cpu);
    state.counters["wall_ms"] = median(wall);
}

// A window screen: the scene it starts in, input that leads there (played on the real clock),
// and frame counts for the short and long run; the screen must be steady from the short run's end.
struct WindowScreen {
    const char* name;
    const char* scene;
    const char* script;  // nullptr: none
    bool dev;            // development keys (E shows the end-of-attempt card)
    int shortFrames, longFrames;
};
const WindowScreen kWindowScreens[] = {
    {"loading screen", "Loading", nullptr, false, 120, 480},
    {"menu", "Menu", nullptr, false, 120, 480},
    {"map list", "Menu", R"({"version": 1, "events": [{"at": 4.5, "type": "click", "target": "Play"}]})", false, 360, 720},
    {"vehicle shop", "TEST", R"({"version": 1, "events": [{"at": 3.5, "type": "click", "target": "Vehicle"}]})", false, 300, 660},
    {"character shop", "TEST", R"({"version": 1, "events": [{"at": 3.5, "type": "click", "target": "Character"}]})", false, 300, 660},
    {"attempt", "TEST", nullptr, false, 120, 480},
    {"end card", "TEST", R"({"version": 1, "events": [{"at": 1, "type": "keyPress", "key": "e"}]})", true, 180, 540},
};

/// `text` in a file of the system's temporary folder, named after `tag` and this process.
std::string scriptFile(const std::string& tag, const char* text) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("ragfall-window-bench-" + tag + "-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << text;
    return path.string();
}

bool hasDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    state.SkipWithError("no display: run under xvfb-run -s \"-screen 0 1280x720x24\"");
    return false;
}

void BM_WindowFrameCpu(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    const WindowScreen& screen = kWindowScreens[state.range(0)];
    state.SetLabel(screen.name);
    std::vector<std::string> args{"--scene", screen.scene};
    if (screen.dev) args.push_back("--dev");
    std::string script;
    if (screen.script) {
        script = scriptFile("screen", screen.script);
        args.insert(args.end(), {"--script", script});
    }
    auto run = [&](int frames) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"--frames", std::to_string(frames)});
        return runGame(std::move(a));
    };
    std::vector<double> perFrame;
    double peak = 0;
    for (auto _ : state) {
        const GameProcess shortRun = run(screen.shortFrames);
        const GameProcess longRun = run(screen.longFrames);
        if (!shortRun.ok || !longRun.ok) {
            state.SkipWithError("the game binary failed to open its window");
            break;
        }
        const double ms = (longRun.cpuSeconds - shortRun.cpuSeconds) * 1e3 / (screen.longFrames - screen.shortFrames);
        state.SetIterationTime(ms / 1e3);
        perFrame.push_back(ms);
        peak = std::max(peak, static_cast<double>(longRun.peakKb) / 1024.0);
    }
    if (!script.empty()) std::filesystem::remove(script);
    state.counters["cpu_ms_per_frame"] = median(perFrame);
    state.counters["peak_MB"] = peak;
}

// A player's session in a window: the menu, the map list, the first map, one throw and its end
// card (25 s of real time); reports the peak resident size of the whole run.
void BM_WindowSessionPeak(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    const std::string script = scriptFile("session", R"({"version": 1, "events": [
        {"at": 4.5, "type": "click", "target": "Play"}, {"at": 6, "type": "click", "target": "Map0"},
        {"at": 10, "type": "hold", "target": "Play", "duration": 1.2}]})");
    double peak = 0;
    for (auto _ : state) {
        const GameProcess r = runGame({"--scene", "Menu", "--script", script, "--frames", "1500"});
        if (!r.ok) {
            state.SkipWithError("the game binary failed to open its window");
            break;
        }
        state.SetIterationTime(r.wallSeconds);
        peak = std::max(peak, static_cast<double>(r.peakKb) / 1024.0);
    }
    std::filesystem::remove(script);
    state.counters["peak_MB"] = peak;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Screen {
    const char* name;
    const char* scene;
    const char* script;  // input that leads there, or nullptr
};
const Screen kScreens[] = {
    {"loading screen", "Loading", nullptr},
    {"menu", "Menu", nullptr},
    {"map list", "Menu", R"({"version": 1, "events": [{"at": 8, "type": "click", "target": "Play"}]})"},
    {"attempt", "TEST", nullptr},
};

void BM_DrawnFrameCpu(benchmark::State& state) {
    const Screen& screen = kScreens[state.range(0)];
    const bool replay = state.range(1) != 0;
    state.SetLabel(std::string(screen.name) + (replay ? ", replaying" : ", drawn afresh"));
    registerGameComponents(engine::ComponentRegistry::instance());
    resetStatics();
    engine::Debug::setEcho(false);
    engine::AudioDevice::instance().keepClosed(true, "benchmark");
    engine::DrawingCaches::setEnabled(replay);
    {
        engine::SettingsStore store;
        engine::Prefs::use(&store);
        engine::World world;
        registerScenes(world);
        engine::RenderSystem& render = world.system<engine::RenderSystem>();
        render.setRenderer(engine::createSurfaceRenderer(1280, 720));
        if (screen.script) world.system<engine::InputSystem>().setScript(engine::ScriptedInput::parse(screen.script, "bench"));
        world.scenes().loadSceneNow(screen.scene);
        for (int i = 0; i < 720; ++i) world.frame(1.0f / 60.0f);  // past the intros
        const long text0 = render.renderer()->stats().textRasterised;
        for (auto _ : state) {
            const double c0 = threadCpuSeconds();
            world.frame(1.0f / 60.0f);
            state.SetIterationTime(threadCpuSeconds() - c0);
        }
        state.counters["text_lines_per_frame"] =
            static_cast<double>(render.renderer()->stats().textRasterised - text0) / static_cast<double>(state.iterations());
        engine::Prefs::use(nullptr);
    }
    engine::DrawingCaches::setEnabled(true);
    engine::AudioDevice::instance().keepClosed(false);
    resetStatics();
    engine::Debug::setEcho(true);
}

} // namespace

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_WindowFrameCpu)->DenseRange(0, std::size(kWindowScreens) - 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowSessionPeak)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DrawnFrameCpu)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

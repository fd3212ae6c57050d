// What one Save() of the settings store costs on a file: a few changed keys (what the end of an
// attempt changes: coins, the level's points, a best score) written to a store that already holds
// a played game's worth of keys, over a long run; and one key in a session's first saves, while
// the log is young. In a scratch folder, never the player's.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/log/Debug.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr int kStoredKeys = 300;

std::filesystem::path scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ragfall-store-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("could not make a scratch folder");
    return pattern;
}

void BM_SaveChangedKeys(benchmark::State& state) {
    engine::Debug::setEchoInfo(false);
    const int changed = static_cast<int>(state.range(0));
    const std::filesystem::path folder = scratchFolder();
    {
        engine::SettingsStore store(folder / "settings.sqlite");
        for (int k = 0; k < kStoredKeys; ++k) store.SetInt("key" + std::to_string(k), k);
        store.Save();
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int k = 0; k < changed; ++k) store.SetInt("key" + std::to_string(k * 7), round);
            if (!store.Save()) {
                state.SkipWithError("save failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(folder);
}

/// A coin paid in flight: one key saved at a time, in the first saves of a session, as the game
/// makes them. A fresh store (and log) every `kSessionSaves` saves, set up off the clock.
void BM_SaveOneKeyEarlyInASession(benchmark::State& state) {
    constexpr int kSessionSaves = 60;
    engine::Debug::setEchoInfo(false);
    const std::filesystem::path folder = scratchFolder();
    std::unique_ptr<engine::SettingsStore> store;
    int session = 0;
    int saves = kSessionSaves;
    for (auto _ : state) {
        if (saves == kSessionSaves) {
            state.PauseTiming();
            store.reset();
            const std::filesystem::path file = folder / ("settings" + std::to_string(session++) + ".sqlite");
            store = std::make_unique<engine::SettingsStore>(file);
            for (int k = 0; k < kStoredKeys; ++k) store->SetInt("key" + std::to_string(k), k);
            store->Save();
            saves = 0;
            state.ResumeTiming();
        }
        store->SetInt("COIN", ++saves);
        if (!store->Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    store.reset();
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_SaveChangedKeys)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveOneKeyEarlyInASession)->Unit(benchmark::kMicrosecond);

// What one Save() of the settings store costs on a file: a few changed keys (what the end of an
// attempt changes: coins, the level's points, a best score) written to a store that already holds
// a played game's worth of keys. In a scratch folder, never the player's.
#include <cstdlib>
#include <filesystem>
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

} // namespace

BENCHMARK(BM_SaveChangedKeys)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// Start-up cost of the game's sounds: reading, validating and synthesizing every recipe in
// content/sounds (what AudioLibrary::preloadAll does), and each recipe on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Content.h"

using namespace engine;

namespace {

// One recipe held in memory, so the timed loops parse and render without touching the disk.
struct RecipeFile {
    std::string name;
    std::string path;
    std::string text;
};

// Directory iteration has no guaranteed order, so the list is sorted by name to keep benchmark
// order stable between runs.
std::vector<RecipeFile> recipeFiles() {
    std::vector<RecipeFile> out;
    for (const auto& entry : std::filesystem::directory_iterator(Content::path("sounds"))) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        // The stem drops the extension: "thud.json" is listed as "thud" and later registers as
        // "BM_Synthesize/thud".
        out.push_back({entry.path().stem().string(), entry.path().string(), text.str()});
    }
    std::sort(out.begin(), out.end(), [](const RecipeFile& a, const RecipeFile& b) { return a.name < b.name; });
    return out;
}

// Parses the text afresh on each call, so validation is timed together with rendering.
void synthesize(const RecipeFile& file, benchmark::State& state) {
    std::vector<std::string> problems;
    auto recipe = SoundRecipe::parse(file.text, file.path, problems);
    if (!recipe) {
        state.SkipWithError((file.path + " does not parse").c_str());
        return;
    }
    benchmark::DoNotOptimize(Synthesizer::render(*recipe));
}

void BM_SynthesizeEverySound(benchmark::State& state) {
    const auto files = recipeFiles();
    double seconds = 0;
    for (auto _ : state)
        for (const RecipeFile& f : files) synthesize(f, state);
    // A second parse, outside the timed loop, adds up recipe lengths: 0.5 and 1.5 give audio_s =
    // 2. Recipes that fail to parse add nothing.
    for (const RecipeFile& f : files) {
        std::vector<std::string> problems;
        if (auto r = SoundRecipe::parse(f.text, f.path, problems)) seconds += r->length;
    }
    state.counters["sounds"] = static_cast<double>(files.size());
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_SynthesizeEverySound)->Unit(benchmark::kMillisecond);

// One benchmark per recipe, so a slow recipe shows by name.
const bool registered = [] {
    // Runs during static initialization, since the recipe names are known only from the folder and
    // registration must precede the benchmark run.
    for (const RecipeFile& f : recipeFiles())
        benchmark::RegisterBenchmark(("BM_Synthesize/" + f.name).c_str(),
                                     [f](benchmark::State& state) {
                                         // The recipe is captured by value because the list it
                                         // came from is gone when the benchmark runs.
                                         for (auto _ : state) synthesize(f, state);
                                     })
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

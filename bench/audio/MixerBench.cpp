// The mixer's cost on the audio thread: one device buffer (1024 frames, 23 ms of sound) with a
// few voices, a busy attempt's worth and every channel, the limiter working on the pile-ups.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

constexpr int kBufferFrames = 1024;

Mixer::Pcm loudTone(double seconds) {
    const int frames = static_cast<int>(seconds * AudioClip::kSampleRate);
    auto pcm = std::make_shared<std::vector<std::int16_t>>(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const auto s = static_cast<std::int16_t>(std::lround(29000 * std::sin(i * 0.0627)));
        (*pcm)[2 * static_cast<std::size_t>(i)] = (*pcm)[2 * static_cast<std::size_t>(i) + 1] = s;
    }
    return pcm;
}

void MixOneBuffer(benchmark::State& state) {
    Mixer mixer;
    const auto voices = static_cast<int>(state.range(0));
    const Mixer::Pcm clip = loudTone(1.0);
    for (int v = 0; v < voices; ++v) mixer.play(v, clip, true, 1);
    std::vector<std::int16_t> out(kBufferFrames * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), kBufferFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = voices;
    state.SetItemsProcessed(state.iterations() * kBufferFrames);
}
BENCHMARK(MixOneBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(Mixer::kChannels);

} // namespace

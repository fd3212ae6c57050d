// The software mixer on its own output buffer: a pile of loud hits never reaches full scale, a
// lone sound passes untouched, the limiter lets go after a burst, and channels end, loop, pause
// and halt as the game expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

constexpr int kRate = AudioClip::kSampleRate;

Mixer::Pcm pcmOf(const std::shared_ptr<AudioClip>& clip) { return clip->pcm(1); }

/// A hit as loud as a clip can be: a decaying square wave that sits at full scale at its start.
Mixer::Pcm fullScaleHit(double seconds, int periodFrames) {
    const int frames = static_cast<int>(seconds * kRate);
    auto pcm = std::make_shared<std::vector<std::int16_t>>(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double envelope = std::exp(-3.0 * i / frames);
        const auto s = static_cast<std::int16_t>(std::lround(((i / periodFrames) % 2 ? -32767 : 32767) * envelope));
        (*pcm)[2 * static_cast<std::size_t>(i)] = (*pcm)[2 * static_cast<std::size_t>(i) + 1] = s;
    }
    return pcm;
}

/// Mixes `seconds` in device-sized blocks.
std::vector<std::int16_t> render(Mixer& mixer, double seconds, int block = 1024) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * kRate) * 2);
    for (std::size_t at = 0; at < out.size(); at += static_cast<std::size_t>(block) * 2) {
        const int frames = static_cast<int>(std::min<std::size_t>(block, (out.size() - at) / 2));
        mixer.mix(out.data() + at, frames);
    }
    return out;
}

int peakOf(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

long atFullScale(const std::vector<std::int16_t>& s) {
    return std::count_if(s.begin(), s.end(), [](std::int16_t v) { return v >= 32767 || v <= -32767; });
}

TEST(MixerTest, APileOfSimultaneousFullScaleHitsNeverClips) {
    const int ceiling = static_cast<int>(std::ceil(Mixer::kCeiling * 32767));
    for (int voices : {2, 8, 40, Mixer::kChannels}) {
        SCOPED_TRACE(testing::Message() << voices << " voices");
        Mixer mixer;
        // Staggered periods, so the hits also cancel and reinforce each other unevenly.
        for (int v = 0; v < voices; ++v) mixer.play(v, fullScaleHit(0.4, 40 + v % 7), false, 1);
        const auto out = render(mixer, 0.5);
        EXPECT_EQ(atFullScale(out), 0);
        EXPECT_LE(peakOf(out), ceiling);
        EXPECT_GE(peakOf(out), ceiling - 2) << "the pile is turned down to the ceiling, not below it";
    }
}

TEST(MixerTest, ALoneSoundPassesAtTheBusGainAndTheLimiterLetsGoAfterABurst) {
    Mixer mixer;
    auto quiet = pcmOf(audiotest::tone(3.0, 0.5));
    mixer.play(0, quiet, false, 1);
    const auto before = render(mixer, 0.5);
    const int expected = static_cast<int>(std::lround(0.5 * 32767 * Mixer::kBusGain));
    EXPECT_NEAR(peakOf(before), expected, 2) << "nothing to limit: the tone is only scaled by the bus gain";

    for (int v = 1; v < 30; ++v) mixer.play(v, fullScaleHit(0.1, 50), false, 1);
    const auto burst = render(mixer, 0.1);
    EXPECT_EQ(atFullScale(burst), 0);
    // The hits are over; the tone goes on, squeezed at first and back to its level within the release.
    const auto after = render(mixer, 1.0);
    const std::size_t tenMs = kRate / 100 * 2;
    EXPECT_LT(peakOf(after, 0, tenMs), expected * 0.9);
    EXPECT_NEAR(peakOf(after, after.size() - 10 * tenMs), expected, expected / 100);
}

TEST(MixerTest, ChannelsEndLoopPauseAndHaltAsTold) {
    Mixer mixer;
    auto clip = pcmOf(audiotest::tone(0.05, 0.5));  // 2205 frames
    mixer.play(0, clip, false, 1);
    mixer.play(1, clip, true, 1);
    mixer.play(2, clip, false, 1);
    mixer.setPaused(2, true);
    mixer.play(3, clip, false, 0);
    mixer.play(Mixer::kChannels, clip, false, 1);  // no such channel: ignored

    render(mixer, 0.2);
    EXPECT_FALSE(mixer.playing(0)) << "a clip ends when its samples run out";
    EXPECT_TRUE(mixer.playing(1)) << "a loop wraps";
    EXPECT_TRUE(mixer.playing(2));
    EXPECT_TRUE(mixer.paused(2)) << "a paused channel holds its place";
    EXPECT_FALSE(mixer.playing(3)) << "a silent channel still runs its course";

    std::vector<std::int16_t> out(2 * 64);
    mixer.setPaused(2, false);
    mixer.halt(1);
    mixer.setGain(2, 0);
    mixer.mix(out.data(), 64);
    EXPECT_EQ(peakOf(out), 0) << "halted and zero-gain channels are silent";
    EXPECT_FALSE(mixer.playing(1));
    mixer.setGain(2, 1);
    mixer.mix(out.data(), 64);
    EXPECT_GT(peakOf(out), 1000) << "the resumed channel plays on";
    mixer.halt(-1);
    EXPECT_FALSE(mixer.playing(2));
}

} // namespace

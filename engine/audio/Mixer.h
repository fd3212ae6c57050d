#pragma once
// The engine's software mixer: a fixed bank of channels, each playing one PCM buffer (44.1 kHz
// interleaved stereo, 16-bit) at its own gain, summed on a float bus with headroom and passed
// through a Limiter so that the 16-bit output never reaches full scale. Thread-safe: the device's
// audio thread calls mix() while the game starts, stops and turns channels on the main thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Limiter.h"

namespace engine {

class Mixer {
public:
    using Pcm = std::shared_ptr<const std::vector<std::int16_t>>;

    static constexpr int kChannels = 128;
    /// Every voice is scaled by this before the limiter: two or three overlapping hits at a clip's
    /// normal peak still sum below the ceiling, so the limiter works only on real pile-ups.
    static constexpr float kBusGain = 0.7f;
    /// Loudest output sample, as a fraction of full scale.
    static constexpr float kCeiling = 0.95f;
    static constexpr float kReleaseSeconds = 0.15f;

    Mixer();

    /// Starts `pcm` on `channel` from its first frame, replacing what played there.
    void play(int channel, Pcm pcm, bool loop, float gain);
    /// Stops the channel (-1: every channel).
    void halt(int channel);
    /// 0..1; takes effect from the next mixed frame.
    void setGain(int channel, float gain);
    void setPaused(int channel, bool paused);

    /// The channel holds a sound that has not run out (paused ones included).
    bool playing(int channel) const;
    bool paused(int channel) const;
    float gain(int channel) const;

    /// Writes `frames` stereo frames of the mix to `out` and moves every unpaused channel on.
    void mix(std::int16_t* out, int frames);

private:
    struct Channel {
        Pcm pcm;
        std::size_t frame = 0;
        float gain = 1;
        bool loop = false;
        bool paused = false;
    };
    bool valid(int channel) const { return channel >= 0 && channel < kChannels; }

    mutable std::mutex mutex_;
    std::vector<Channel> channels_;
    std::vector<float> bus_;
    Limiter limiter_;
};

} // namespace engine

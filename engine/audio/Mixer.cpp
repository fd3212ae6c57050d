/*
 * Mixes the channels into 16-bit stereo. Each channel holds a shared PCM buffer and a read
 * position; mix() adds the active ones to a float bus, runs the limiter over it and converts the
 * result. A channel is free when its buffer pointer is null, which is also how a sound that has
 * run out is marked. The public calls take the same mutex, so a change lands between two mix()
 * calls and never within one.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

Mixer::Mixer()
    : channels_(kChannels), limiter_(kCeiling, kReleaseSeconds, AudioClip::kSampleRate) {}

void Mixer::play(int channel, Pcm pcm, bool loop, float gain) {
    if (!valid(channel)) return;
    std::lock_guard lock(mutex_);
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    c.pcm = std::move(pcm);
    c.frame = 0;
    c.gain = std::clamp(gain, 0.0f, 1.0f);
    c.loop = loop;
    c.paused = false;
}

void Mixer::halt(int channel) {
    if (channel != -1 && !valid(channel)) return;
    Pcm dropped;  // freed outside the lock
    std::lock_guard lock(mutex_);
    if (channel == -1) {
        for (Channel& c : channels_) c = Channel{};
        return;
    }
    // Locals are destroyed in reverse order, so `dropped` outlives the lock and the mutex is
    // released before the samples can be freed.
    dropped = std::move(channels_[static_cast<std::size_t>(channel)].pcm);
    channels_[static_cast<std::size_t>(channel)] = Channel{};
}

void Mixer::setGain(int channel, float gain) {
    if (!valid(channel)) return;
    std::lock_guard lock(mutex_);
    channels_[static_cast<std::size_t>(channel)].gain = std::clamp(gain, 0.0f, 1.0f);
}

void Mixer::setPaused(int channel, bool paused) {
    if (!valid(channel)) return;
    std::lock_guard lock(mutex_);
    channels_[static_cast<std::size_t>(channel)].paused = paused;
}

bool Mixer::playing(int channel) const {
    if (!valid(channel)) return false;
    std::lock_guard lock(mutex_);
    return channels_[static_cast<std::size_t>(channel)].pcm != nullptr;
}

bool Mixer::paused(int channel) const {
    if (!valid(channel)) return false;
    std::lock_guard lock(mutex_);
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    return c.pcm && c.paused;
}

// An invalid channel gives 0, while a free one gives the default gain of 1.
float Mixer::gain(int channel) const {
    if (!valid(channel)) return 0;
    std::lock_guard lock(mutex_);
    return channels_[static_cast<std::size_t>(channel)].gain;
}

void Mixer::mix(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    const auto n = static_cast<std::size_t>(frames);
    std::lock_guard lock(mutex_);
    bus_.assign(n * 2, 0.0f);
    constexpr float kFromSample = 1.0f / 32768.0f;
    for (Channel& c : channels_) {
        if (!c.pcm || c.paused) continue;
        const std::vector<std::int16_t>& pcm = *c.pcm;
        const std::size_t length = pcm.size() / 2;
        // Headroom and the scaling to -1..1 are folded into one factor: at gain 1 a sample of
        // 16384 adds 0.35 to the bus.
        const float g = c.gain * kBusGain * kFromSample;
        std::size_t i = 0;
        // Copies in runs that end at the buffer's end or the block's end, whichever is nearer. A
        // 200-frame loop at frame 150 fills 512 frames as 50, 200, 200 and 62. The length test
        // keeps an empty looping buffer from spinning here forever.
        while (i < n && length > 0) {
            const std::size_t run = std::min(n - i, length - c.frame);
            const std::int16_t* src = pcm.data() + 2 * c.frame;
            float* dst = bus_.data() + 2 * i;
            // At zero gain only the adding is skipped; the position still moves on, so a muted
            // sound keeps its place.
            if (g > 0)
                for (std::size_t k = 0; k < 2 * run; ++k) dst[k] += static_cast<float>(src[k]) * g;
            i += run;
            c.frame += run;
            if (c.frame < length) continue;
            if (!c.loop) break;
            c.frame = 0;
        }
        if (length == 0 || (!c.loop && c.frame >= length)) c = Channel{};
    }
    // Runs on silent blocks too, because the limiter's gain carries over between calls and
    // recovers frame by frame.
    limiter_.process(bus_.data(), frames);
    for (std::size_t k = 0; k < 2 * n; ++k)
        out[k] = static_cast<std::int16_t>(std::lrint(std::clamp(bus_[k], -1.0f, 1.0f) * 32767.0f));
}

} // namespace engine

#pragma once
// A sound held as 16-bit stereo PCM at 44.1 kHz, synthesized from a recipe or decoded from a WAV or
// OGG file. The mixer's copy of it (one per pitch played) is made on first play and freed with it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    /// Pitches outside this range are clamped (a resampled copy is made per pitch).
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 4.0f;

    /// `samples` interleaved left, right; an odd trailing sample is dropped.
    AudioClip(std::string name, std::vector<std::int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Decodes a .wav or .ogg file; nullptr and `error` ("<path>: <problem>") on failure.
    static std::shared_ptr<AudioClip> load(const std::string& path, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    /// Seconds, at pitch 1.
    float length() const { return static_cast<float>(frames()) / kSampleRate; }
    int frames() const { return static_cast<int>(samples_.size() / kChannels); }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    /// Largest absolute sample value (0 for a silent clip).
    int peak() const;

    /// The mixer's chunk at this pitch for device session `session`, made on first use; older
    /// sessions' chunks are freed (their sample format may differ). Null if the mixer refuses.
    Mix_Chunk* chunk(int session, float pitch) const;

private:
    struct Cached {
        int session;
        int pitchKey;
        Mix_Chunk* chunk;
    };
    std::string name_;
    std::vector<std::int16_t> samples_;
    mutable std::vector<Cached> chunks_;
};

} // namespace engine

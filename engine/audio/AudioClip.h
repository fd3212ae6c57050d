#pragma once
// A sound held as 16-bit stereo PCM at 44.1 kHz, synthesized from a recipe or decoded from a WAV or
// OGG file. A synthesized clip knows its length at once and renders its samples when they are
// first needed, so content that is never heard costs nothing. The mixer's copy at each pitch
// played is made on first play and kept with the clip.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    using Pcm = std::shared_ptr<const std::vector<std::int16_t>>;
    using Render = std::function<std::vector<std::int16_t>()>;

    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    /// Pitches outside this range are clamped (a resampled copy is made per pitch).
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 4.0f;

    /// `samples` interleaved left, right; an odd trailing sample is dropped.
    AudioClip(std::string name, std::vector<std::int16_t> samples);
    /// A clip of `frames` frames whose samples `render` makes on first use (its output is cut or
    /// padded with silence to that length).
    AudioClip(std::string name, int frames, Render render);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Decodes a .wav or .ogg file; nullptr and `error` ("<path>: <problem>") on failure.
    static std::shared_ptr<AudioClip> load(const std::string& path, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    /// Seconds, at pitch 1.
    float length() const { return static_cast<float>(frames_) / kSampleRate; }
    int frames() const { return frames_; }
    /// Renders a synthesized clip if it has not been yet.
    const std::vector<std::int16_t>& samples() const;
    /// Samples have been made (always true for a decoded or given clip).
    bool rendered() const { return !render_; }
    /// Largest absolute sample value (0 for a silent clip).
    int peak() const;

    /// The samples resampled to `pitch`, for the mixer; made on first use. Null for an empty clip.
    Pcm pcm(float pitch) const;

private:
    struct Cached {
        int pitchKey;
        Pcm pcm;
    };
    std::string name_;
    int frames_ = 0;
    mutable Render render_;
    mutable std::shared_ptr<std::vector<std::int16_t>> samples_;
    mutable std::vector<Cached> pitched_;
};

} // namespace engine

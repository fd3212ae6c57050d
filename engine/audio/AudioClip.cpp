/*
 * Keeps a clip's samples behind a shared pointer, filled at construction or by the render function
 * on first demand, and derives pitched copies from them. Both peak() and pcm() go through
 * samples(), so either can set off the render. The const methods fill mutable caches without a
 * lock, so calls on one clip must not overlap between threads.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/SoundFile.h"

namespace engine {
namespace {

/// Linear-interpolated copy played `pitch` times faster (and higher).
std::vector<std::int16_t> resample(const std::vector<std::int16_t>& in, float pitch) {
    const std::size_t frames = in.size() / 2;
    // 1000 frames at pitch 2 give 500; a very short clip still gives one frame.
    const auto outFrames = static_cast<std::size_t>(std::max(1.0, std::floor(static_cast<double>(frames) / pitch)));
    std::vector<std::int16_t> out(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        // At pitch 1.5, output frame 3 falls at 4.5 and blends input frames 4 and 5 equally.
        double pos = static_cast<double>(i) * pitch;
        auto a = static_cast<std::size_t>(pos);
        // The last frame has no successor and blends with itself. This needs at least one input
        // frame, which pcm() ensures by returning early.
        std::size_t b = std::min(a + 1, frames - 1);
        a = std::min(a, frames - 1);
        auto t = static_cast<float>(pos - std::floor(pos));
        for (std::size_t c = 0; c < 2; ++c)
            out[2 * i + c] = static_cast<std::int16_t>(
                std::lrint(static_cast<float>(in[2 * a + c]) * (1 - t) + static_cast<float>(in[2 * b + c]) * t));
    }
    return out;
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), samples_(std::make_shared<std::vector<std::int16_t>>(std::move(samples))) {
    samples_->resize(samples_->size() / kChannels * kChannels);
    frames_ = static_cast<int>(samples_->size() / kChannels);
}

AudioClip::AudioClip(std::string name, int frames, Render render)
    : name_(std::move(name)), frames_(std::max(0, frames)), render_(std::move(render)) {}

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (render_) {
        samples_ = std::make_shared<std::vector<std::int16_t>>(render_());
        samples_->resize(static_cast<std::size_t>(frames_) * kChannels, 0);
        // Clearing the function marks the clip as rendered and frees what it captured.
        render_ = nullptr;
    }
    return *samples_;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path, std::string* error) {
    std::vector<std::int16_t> pcm;
    std::string problem;
    if (!SoundFile::read(path, pcm, problem)) {
        if (error) *error = path + ": " + problem;
        return nullptr;
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    // "sounds/coin.ogg" becomes "coin"; a name without a dot is kept whole.
    name = name.substr(0, name.find_last_of('.'));
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

int AudioClip::peak() const {
    int p = 0;
    for (std::int16_t s : samples()) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

AudioClip::Pcm AudioClip::pcm(float pitch) const {
    if (frames_ == 0) return nullptr;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    // Pitches are cached in hundredths: 1.234 gives key 123 and is resampled at 1.23.
    const int key = static_cast<int>(std::lround(pitch * 100));
    for (const Cached& c : pitched_)
        if (c.pitchKey == key) return c.pcm;
    samples();
    // Pitch 1 shares the clip's own samples instead of copying them.
    Pcm made = key == 100 ? Pcm(samples_)
                          : std::make_shared<const std::vector<std::int16_t>>(
                                resample(*samples_, static_cast<float>(key) / 100.0f));
    pitched_.push_back({key, made});
    return made;
}

} // namespace engine

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <SDL_mixer.h>

#include "engine/audio/SoundFile.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

/// Linear-interpolated copy played `pitch` times faster (and higher).
std::vector<std::int16_t> resample(const std::vector<std::int16_t>& in, float pitch) {
    const std::size_t frames = in.size() / 2;
    const auto outFrames = static_cast<std::size_t>(std::max(1.0, std::floor(static_cast<double>(frames) / pitch)));
    std::vector<std::int16_t> out(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        double pos = static_cast<double>(i) * pitch;
        auto a = static_cast<std::size_t>(pos);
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
    : name_(std::move(name)), samples_(std::move(samples)) {
    samples_.resize(samples_.size() / kChannels * kChannels);
}

AudioClip::~AudioClip() {
    for (const Cached& c : chunks_) Mix_FreeChunk(c.chunk);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path, std::string* error) {
    std::vector<std::int16_t> pcm;
    std::string problem;
    if (!SoundFile::read(path, pcm, problem)) {
        if (error) *error = path + ": " + problem;
        return nullptr;
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

int AudioClip::peak() const {
    int p = 0;
    for (std::int16_t s : samples_) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

Mix_Chunk* AudioClip::chunk(int session, float pitch) const {
    if (samples_.empty()) return nullptr;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    const int key = static_cast<int>(std::lround(pitch * 100));
    std::erase_if(chunks_, [session](const Cached& c) {
        if (c.session == session) return false;
        Mix_FreeChunk(c.chunk);
        return true;
    });
    for (const Cached& c : chunks_)
        if (c.pitchKey == key) return c.chunk;
    // Through a WAV image so the mixer converts to whatever format the device was opened with.
    std::vector<std::uint8_t> wav =
        SoundFile::encodeWav(key == 100 ? samples_ : resample(samples_, static_cast<float>(key) / 100.0f));
    Mix_Chunk* made = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!made) {
        Debug::logError("audio: clip " + name_ + " could not be handed to the mixer: " + Mix_GetError());
        return nullptr;
    }
    chunks_.push_back({session, key, made});
    return made;
}

} // namespace engine

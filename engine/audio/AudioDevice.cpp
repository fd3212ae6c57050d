#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {
// 1024 frames: about 23 ms of latency, enough headroom for a busy frame.
constexpr int kBufferFrames = 1024;
// Nobody hears the dummy driver, and closing a device waits out about two buffers: a short buffer
// keeps the many short-lived worlds of tests and headless runs quick to tear down.
constexpr int kDummyBufferFrames = 256;
} // namespace

AudioDevice& AudioDevice::instance() {
    static AudioDevice device;
    return device;
}

bool AudioDevice::acquire() {
    if (users_++ > 0) return open_;
    std::string error;
    if (openWith(nullptr, error)) return true;
    // SDL picks a real driver when none is named; on a machine without sound hardware it starts and
    // then fails to open. A driver the user named is respected: if it fails, sound is off.
    const char* named = std::getenv("SDL_AUDIODRIVER");
    if (!named || !*named) {
        Debug::logWarning("audio: no sound device (" + error + "); using the dummy driver");
        if (openWith("dummy", error)) return true;
    }
    Debug::logWarning("audio is off (" + error + "); sounds keep their timing but are not heard");
    return false;
}

bool AudioDevice::openWith(const char* forcedDriver, std::string& error) {
    if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
    bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The hint is read only at start-up; clear it so a later open sees SDL_AUDIODRIVER again.
    if (forcedDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        error = SDL_GetError();
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    const bool dummy = name && std::string_view(name) == "dummy";
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels,
                      dummy ? kDummyBufferFrames : kBufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    driver_ = name ? name : "unknown";
    inUse_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), false);
    open_ = true;
    ++session_;
    Debug::log(fmt::format("audio: {} driver, {} Hz, {} channels", driver_, rate, channels));
    return true;
}

void AudioDevice::release() {
    if (users_ == 0) return;
    if (--users_ == 0) close();
}

void AudioDevice::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    driver_.clear();
    inUse_.clear();
}

int AudioDevice::allocateChannel() {
    if (!open_) return -1;
    auto free = std::find(inUse_.begin(), inUse_.end(), false);
    if (free == inUse_.end()) {
        if (static_cast<int>(inUse_.size()) >= kMaxChannels) return -1;
        int grown = Mix_AllocateChannels(std::min(kMaxChannels, static_cast<int>(inUse_.size()) * 2));
        std::size_t before = inUse_.size();
        inUse_.resize(static_cast<std::size_t>(grown), false);
        if (inUse_.size() <= before) return -1;
        free = inUse_.begin() + static_cast<std::ptrdiff_t>(before);
    }
    *free = true;
    return static_cast<int>(free - inUse_.begin());
}

void AudioDevice::freeChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(inUse_.size())) return;
    Mix_HaltChannel(channel);
    inUse_[static_cast<std::size_t>(channel)] = false;
}

} // namespace engine

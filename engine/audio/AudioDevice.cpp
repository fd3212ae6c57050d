#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/log/Debug.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {
namespace {
// 1024 frames: about 23 ms of latency, enough headroom for a busy frame.
constexpr int kBufferFrames = 1024;
// Nobody hears the dummy driver, and closing a device waits out about two buffers: a short buffer
// keeps the many short-lived worlds of tests quick to tear down.
constexpr int kDummyBufferFrames = 256;

void SDLCALL fill(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream),
                                    bytes / static_cast<int>(AudioClip::kChannels * sizeof(std::int16_t)));
}
} // namespace

AudioDevice& AudioDevice::instance() {
    static AudioDevice device;
    return device;
}

void AudioDevice::keepClosed(bool closed, std::string why) {
    keepClosed_ = closed;
    closedReason_ = std::move(why);
}

bool AudioDevice::acquire() {
    if (users_++ > 0) return open_;
    if (keepClosed_) {
        Debug::log("audio: off (" + (closedReason_.empty() ? std::string("no device wanted") : closedReason_) + ")");
        return false;
    }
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
    if (!SdlLibrary::open(error)) return false;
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
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = AudioClip::kChannels;
    want.samples = dummy ? kDummyBufferFrames : kBufferFrames;
    want.callback = fill;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts the mixer's format to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_.halt(-1);
    driver_ = name ? name : "unknown";
    inUse_.assign(Mixer::kChannels, false);
    open_ = true;
    SDL_PauseAudioDevice(device_, 0);
    Debug::log(fmt::format("audio: {} driver, {} Hz, {} channels", driver_, have.freq, have.channels));
    return true;
}

void AudioDevice::release() {
    if (users_ == 0) return;
    if (--users_ == 0) close();
}

void AudioDevice::close() {
    if (!open_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    mixer_.halt(-1);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    driver_.clear();
    inUse_.clear();
}

int AudioDevice::allocateChannel() {
    if (!open_) return -1;
    auto free = std::find(inUse_.begin(), inUse_.end(), false);
    if (free == inUse_.end()) return -1;
    *free = true;
    return static_cast<int>(free - inUse_.begin());
}

void AudioDevice::freeChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(inUse_.size())) return;
    mixer_.halt(channel);
    inUse_[static_cast<std::size_t>(channel)] = false;
}

} // namespace engine

#pragma once
// The process's one sound device (44.1 kHz stereo, fed by the engine's Mixer), shared by every
// AudioSystem: opened by the first user, closed by the last. With no sound hardware it falls back
// to SDL's dummy driver; if that fails too (or the driver named in SDL_AUDIODRIVER cannot open) it
// stays closed and sound is off. A run nobody listens to can keep it closed (keepClosed). Hands
// out mixer channels so that systems never play over each other.
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

class AudioDevice {
public:
    static AudioDevice& instance();

    /// Opens the device if this is the first user; true when sound is on.
    bool acquire();
    /// Closes the device when the last user lets go.
    void release();

    /// While set, acquire() opens nothing and sound is off (`why` is logged once at the next
    /// open): headless runs skip the device and its thread. Affects the next open only.
    void keepClosed(bool closed, std::string why = {});

    bool open() const { return open_; }
    /// SDL's name for the driver in use ("alsa", "pulseaudio", "dummy", "disk"); empty when off.
    const std::string& driver() const { return driver_; }
    Mixer& mixer() { return mixer_; }

    /// A free mixer channel; -1 when none is left or sound is off.
    int allocateChannel();
    void freeChannel(int channel);

private:
    AudioDevice() = default;
    bool openWith(const char* forcedDriver, std::string& error);
    void close();

    Mixer mixer_;
    std::vector<bool> inUse_;
    std::string driver_;
    std::string closedReason_;
    unsigned device_ = 0;
    int users_ = 0;
    bool open_ = false;
    bool keepClosed_ = false;
};

} // namespace engine

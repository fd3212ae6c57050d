#pragma once
// The process's one mixer device (44.1 kHz stereo), shared by every AudioSystem: opened by the first
// user, closed by the last. With no sound hardware it falls back to SDL's dummy driver; if that fails
// too (or the driver named in SDL_AUDIODRIVER cannot open) it stays closed and sound is off. Hands
// out mixer channels so that systems never play over each other.
#include <string>
#include <vector>

namespace engine {

class AudioDevice {
public:
    static AudioDevice& instance();

    /// Opens the device if this is the first user; true when sound is on.
    bool acquire();
    /// Closes the device when the last user lets go.
    void release();

    bool open() const { return open_; }
    /// SDL's name for the driver in use ("alsa", "pulseaudio", "dummy", "disk"); empty when off.
    const std::string& driver() const { return driver_; }
    /// Changes every time the device is opened: mixer chunks are tied to one session.
    int session() const { return session_; }

    /// A free mixer channel, growing the mixer's count up to kMaxChannels; -1 when none is left.
    int allocateChannel();
    void freeChannel(int channel);

    static constexpr int kInitialChannels = 32;
    static constexpr int kMaxChannels = 128;

private:
    AudioDevice() = default;
    bool openWith(const char* forcedDriver, std::string& error);
    void close();

    std::vector<bool> inUse_;
    std::string driver_;
    int users_ = 0;
    int session_ = 0;
    bool open_ = false;
};

} // namespace engine

#pragma once
// Plays the clips of AudioSources through the shared mixer device (see AudioDevice). How long a
// sound plays is measured on the game's unscaled clock, not the mixer's: isPlaying reads the same
// with sound on, with sound off, and in a headless run faster than real time; the mixer channel is
// stopped when that clock says the clip is over. Category mutes ("music", "sfx") silence sources
// without stopping them. Get it with world.system<AudioSystem>(); creating it opens the device.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class AudioClip;
class AudioSource;
class World;

class AudioSystem final : public System {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    int order() const override { return 50; }
    /// Phase 5: advances every playing sound by the frame's unscaled time and ends finished ones.
    void onLateUpdate() override;

    /// True when a device is open and sounds are heard; false runs silent with the same timing.
    bool soundOn() const;
    /// The SDL driver in use, empty when sound is off.
    const std::string& driver() const;

    /// Silences (or restores) every source of the category; case does not matter.
    void setCategoryMuted(std::string_view category, bool muted);
    bool categoryMuted(std::string_view category) const;
    /// Scales every source, 0..1.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    /// Sounds started and not yet over (paused ones included).
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    static std::string normalizeCategory(std::string_view category);

private:
    friend class AudioSource;
    struct Voice {
        const AudioSource* source;
        std::shared_ptr<AudioClip> clip;
        int channel;
        double remaining;  // seconds on the game clock; unused while looping
        float volumeScale;
        long startFrame;
        std::uint64_t serial;
        bool main;  // the source's clip (play), not a one-shot
        bool loop;
        bool paused;
    };

    void start(const AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool main);
    /// Ends the source's sounds: all of them, or only its clip.
    void stop(const AudioSource& source, bool mainOnly);
    void setPaused(const AudioSource& source, bool paused);
    bool playing(const AudioSource& source) const;
    /// Pushes the source's volume, mute and category to its channels.
    void refresh(const AudioSource& source);
    int channelOf(const AudioSource& source) const;

    /// The voice's gain on its mixer channel, 0..1.
    float mixerVolume(const Voice& voice) const;
    void pushVolumes();
    int takeChannel();
    void end(Voice& voice);

    std::vector<Voice> voices_;
    std::set<std::string, std::less<>> mutedCategories_;
    float masterVolume_ = 1;
    std::uint64_t nextSerial_ = 1;
    bool warnedFull_ = false;
};

} // namespace engine

#pragma once
// A component that plays sounds: its clip (play, optionally looped) and any number of one-shots
// layered over it. Volume, mute and category apply at once to everything it is playing; pitch and
// loop are read when play() starts the clip. Everything stops when the object is deactivated or
// destroyed. Playing time follows the game's unscaled clock (see AudioSystem).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;
class ComponentRegistry;

class AudioSource final : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Takes effect at the next play(); what is playing goes on.
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

    float volume() const { return volume_; }
    /// 0..1.
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    /// Speed and pitch together, clamped to AudioClip::kMinPitch..kMaxPitch; a clip at pitch 2
    /// plays for half its length.
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    /// A muted source keeps playing (and isPlaying stays true), unheard.
    bool mute() const { return mute_; }
    void setMute(bool mute);
    /// Plays the clip whenever the object becomes active.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    /// "sfx" unless set; AudioSystem::setCategoryMuted silences a whole category. Kept lower case.
    const std::string& category() const { return category_; }
    void setCategory(std::string_view category);

    /// Starts the clip from its beginning (again, if it was playing). Needs an active object.
    void play();
    /// Ends the clip and every one-shot.
    void stop();
    /// Holds the clip and the one-shots where they are; isPlaying reads false until unPause.
    void pause();
    void unPause();
    /// Plays `clip` once over whatever is playing, at volume × volumeScale; stop() ends it too.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// The clip or a one-shot is sounding (or would be, when muted or with sound off).
    bool isPlaying() const;

    /// The mixer channel of the clip, -1 when it is not playing or is not heard (sound off).
    int channel() const;

    /// The "AudioSource" template component: {"type": "AudioSource", "clip": "<sound name>",
    /// "volume": 1, "pitch": 1, "loop": false, "mute": false, "playOnAwake": false, "category": "sfx"}.
    static void registerTemplateReader(ComponentRegistry& registry);

    /// Makes sure the AudioSystem exists before anything plays (it opens the device).
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroyRequested() override;

private:
    AudioSystem& system() const;
    AudioSystem* existingSystem() const;
    bool canPlay(const char* what) const;

    std::shared_ptr<AudioClip> clip_;
    std::string category_ = "sfx";
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
};

} // namespace engine

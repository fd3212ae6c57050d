#pragma once
// A scene's sound switches: keeps "SOUND" (effects) and "MUSIC" (music) from the settings store,
// mutes every audio source of the scene by them (sources on objects tagged "MUSIC" follow the
// music switch, the rest the sound switch) and plays the background music while music is on.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace engine {
class AudioSource;
}

class SoundMusicManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<SoundMusicManager> Instance;
    static constexpr const char* kMusicTag = "MUSIC";

    bool muteSound = false;
    bool muteMusic = false;
    /// The background music.
    engine::Ref<engine::AudioSource> adBG;
    /// Every audio source of the scene when this object was created.
    std::vector<engine::Ref<engine::AudioSource>> ads;

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Toggles the effects switch, stores and saves it, and re-applies muting.
    void MuteSound();
    /// Toggles the music switch, stores and saves it, re-applies muting and starts or pauses the
    /// music to match.
    void MuteMusic();
    /// Pauses the music (before a level loads).
    void StopAudio();
    /// Mutes each source of `ads` by its switch.
    void ChangeMuteAll();
    /// Music plays while the music switch is on, and is paused while it is off.
    void checkMusic();
};

#pragma once
// A scene's settings controller: opens the settings panel and keeps its four switches. "SOUND"
// (effects) and "MUSIC" (music) live in the settings store and mute every audio source of the
// scene by them (sources on objects tagged "MUSIC" follow the music switch, the rest the sound
// switch; the background music plays while music is on); vibration and blood live in the option
// record. Every switch is saved the moment it changes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/core/Tag.h"

namespace engine {
class AudioSource;
class GameObject;
class World;
}
class ButtonTwoSprite;

class SoundMusicManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<SoundMusicManager> Instance;
    static inline const engine::Tag kMusicTag{"MUSIC"};
    static constexpr const char* kTemplate = "ui/SettingsPanel";
    /// Which switch picture of `btns` shows which setting.
    enum Switch { MusicSwitch = 0, SoundSwitch = 1, VibrationSwitch = 2, BloodSwitch = 3, kSwitches = 4 };

    bool muteSound = false;
    bool muteMusic = false;
    /// The background music.
    engine::Ref<engine::AudioSource> adBG;
    /// Every audio source of the scene when this object was created.
    std::vector<engine::Ref<engine::AudioSource>> ads;
    /// Switch pictures, by Switch; each shows "on" while its setting is on (sound and music: not
    /// muted).
    std::vector<engine::Ref<ButtonTwoSprite>> btns;
    engine::Ref<engine::GameObject> settingPanel;

    /// The scene's settings controller with its panel from the template, under `parent` (the
    /// scene's canvas), driving `music`. Without the template or a parent, the controller alone,
    /// so that the switches still govern the scene's sound. Place it last: it collects the audio
    /// sources that exist when it is created.
    static SoundMusicManager* place(engine::World& world, engine::GameObject* parent, engine::AudioSource* music);

    void awake() override;
    void start() override;
    void onDestroy() override;

    void BtnSetting();
    void BtnCloseSetting();
    /// Toggles the effects switch, stores and saves it, and re-applies muting.
    void MuteSound();
    /// Toggles the music switch, stores and saves it, re-applies muting and starts or pauses the
    /// music to match.
    void MuteMusic();
    /// Toggles vibration in the option record (saved at once).
    void BtnVibra();
    /// Toggles blood splashes in the option record (saved at once) and in CheckBlood.
    void BtnBlood();
    /// Pauses the music (before a level loads).
    void StopAudio();
    /// Mutes each source of `ads` by its switch.
    void ChangeMuteAll();
    /// Music plays while the music switch is on, and is paused while it is off.
    void checkMusic();

private:
    void showSwitch(Switch which, bool on);
};

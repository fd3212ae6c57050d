/*
 * Keeps the four setting switches, their stored values and the scene's audio sources in step.
 * Waking reads both stores, sets the pictures and mutes the collected sources; each toggle then
 * flips one value, saves it and passes it on to whatever uses it. The SOUND and MUSIC flags are
 * stored as "muted", so their pictures show the inverse, while vibration and blood are stored as
 * "on".
 */
#include "game/screens/SoundMusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/persistence/SavedRecords.h"
#include "game/ragdoll/CheckBlood.h"
#include "game/screens/ButtonTwoSprite.h"
#include "game/screens/PanelAnimator.h"
#include "game/screens/SoundScript.h"

SoundMusicManager* SoundMusicManager::place(engine::World& world, engine::GameObject* parent,
                                            engine::AudioSource* music) {
    engine::GameObject* go = nullptr;
    if (auto panel = engine::TemplateLibrary::get(kTemplate); panel && parent)
        go = world.instantiate(*panel, &parent->transform());
    auto* settings = go ? go->getComponent<SoundMusicManager>() : nullptr;
    if (!settings) {
        // An instance without a SoundMusicManager is destroyed before the bare controller is
        // built, so no panel without a controller stays under the parent.
        if (go) world.destroy(go);
        go = world.createGameObject("SoundMusicManager");
        // The bare object stays inactive until adBG is assigned below, so the music is already
        // known when the object is switched on.
        go->setActive(false);
        settings = go->addComponent<SoundMusicManager>();
    }
    settings->adBG = music;
    go->setActive(true);
    return settings;
}

void SoundMusicManager::awake() {
    Instance.claim(*this);
    ads.clear();
    for (engine::AudioSource* s : gameObject().world().findObjectsOfType<engine::AudioSource>()) ads.push_back(s);
    muteMusic = Saved::flag(Keys::MUSIC);
    muteSound = Saved::flag(Keys::SOUND);
    const SaveData& record = SavedRecords::saveData();
    showSwitch(MusicSwitch, !muteMusic);
    showSwitch(SoundSwitch, !muteSound);
    showSwitch(VibrationSwitch, record.onVibra);
    showSwitch(BloodSwitch, record.showBlood);
    ChangeMuteAll();
    // CheckBlood holds its own static copy of the setting, so it is set here and again on each
    // toggle in BtnBlood.
    CheckBlood::blood = record.showBlood;
}

void SoundMusicManager::start() { checkMusic(); }

void SoundMusicManager::onDestroy() { Instance.release(*this); }

void SoundMusicManager::showSwitch(Switch which, bool on) {
    // A picture that is missing from the list or empty is skipped; the setting behind it still
    // works.
    if (static_cast<size_t>(which) < btns.size() && btns[static_cast<size_t>(which)])
        btns[static_cast<size_t>(which)]->Status(on);
}

void SoundMusicManager::BtnSetting() {
    if (!settingPanel) return;
    if (auto* panel = settingPanel->getComponent<PanelAnimator>()) panel->show();
    else settingPanel->setActive(true);
}

void SoundMusicManager::BtnCloseSetting() {
    if (settingPanel) settingPanel->setActive(false);
}

void SoundMusicManager::MuteSound() {
    muteSound = !muteSound;
    Saved::setFlag(Keys::SOUND, muteSound);
    Saved::save();
    ChangeMuteAll();
    // The effect player follows at once, not only from the next attempt on.
    if (SoundScript::Instance) SoundScript::Instance->muteSound = muteSound;
    showSwitch(SoundSwitch, !muteSound);
    engine::Debug::log(std::string("click sound:") + (muteSound ? "True" : "False"));
}

void SoundMusicManager::MuteMusic() {
    // The flip comes first because ChangeMuteAll and checkMusic both read muteMusic.
    muteMusic = !muteMusic;
    Saved::setFlag(Keys::MUSIC, muteMusic);
    Saved::save();
    ChangeMuteAll();
    if (SoundScript::Instance) SoundScript::Instance->muteMusic = muteMusic;
    showSwitch(MusicSwitch, !muteMusic);
    checkMusic();
}

void SoundMusicManager::BtnVibra() {
    bool on = true;
    // The lambda hands the flipped value out through `on`, so the picture shows exactly what went
    // into the record.
    SavedRecords::change([&on](SaveData& d) { on = d.onVibra = !d.onVibra; });
    showSwitch(VibrationSwitch, on);
}

void SoundMusicManager::BtnBlood() {
    bool on = true;
    SavedRecords::change([&on](SaveData& d) { on = d.showBlood = !d.showBlood; });
    showSwitch(BloodSwitch, on);
    CheckBlood::blood = on;
}

void SoundMusicManager::StopAudio() {
    if (adBG) adBG->pause();
}

void SoundMusicManager::ChangeMuteAll() {
    // With music muted and sound on, a source tagged "MUSIC" gets true and the others get false.
    for (const auto& source : ads)
        if (source) source->setMute(source->gameObject().compareTag(kMusicTag) ? muteMusic : muteSound);
}

// Repeated calls do no harm to a running track: music that already plays is left alone instead of
// being started again.
void SoundMusicManager::checkMusic() {
    if (!adBG) return;
    if (muteMusic) {
        adBG->pause();
    } else if (adBG->isPlaying()) {
        return;
    } else {
        // A paused loop picks up where it stopped; one that never started (or was stopped) starts.
        adBG->unPause();
        if (!adBG->isPlaying()) adBG->play();
    }
}

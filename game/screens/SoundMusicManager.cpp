#include "game/screens/SoundMusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/store/Prefs.h"

void SoundMusicManager::awake() {
    Instance = this;
    ads.clear();
    for (engine::AudioSource* s : gameObject().world().findObjectsOfType<engine::AudioSource>()) ads.push_back(s);
    muteMusic = engine::Prefs::GetInt("MUSIC", 0) != 0;
    muteSound = engine::Prefs::GetInt("SOUND", 0) != 0;
    ChangeMuteAll();
}

void SoundMusicManager::start() { checkMusic(); }

void SoundMusicManager::onDestroy() {
    if (Instance.get() == this || !Instance) Instance.reset();
}

void SoundMusicManager::MuteSound() {
    muteSound = !muteSound;
    engine::Prefs::SetInt("SOUND", muteSound ? 1 : 0);
    engine::Prefs::Save();
    ChangeMuteAll();
    engine::Debug::log(std::string("click sound:") + (muteSound ? "True" : "False"));
}

void SoundMusicManager::MuteMusic() {
    muteMusic = !muteMusic;
    engine::Prefs::SetInt("MUSIC", muteMusic ? 1 : 0);
    engine::Prefs::Save();
    ChangeMuteAll();
    checkMusic();
}

void SoundMusicManager::StopAudio() {
    if (adBG) adBG->pause();
}

void SoundMusicManager::ChangeMuteAll() {
    for (const auto& source : ads)
        if (source) source->setMute(source->gameObject().compareTag(kMusicTag) ? muteMusic : muteSound);
}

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

#include "game/screens/SoundMusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"

void SoundMusicManager::awake() {
    Instance.claim(*this);
    ads.clear();
    for (engine::AudioSource* s : gameObject().world().findObjectsOfType<engine::AudioSource>()) ads.push_back(s);
    muteMusic = Saved::flag(Keys::MUSIC);
    muteSound = Saved::flag(Keys::SOUND);
    ChangeMuteAll();
}

void SoundMusicManager::start() { checkMusic(); }

void SoundMusicManager::onDestroy() { Instance.release(*this); }

void SoundMusicManager::MuteSound() {
    muteSound = !muteSound;
    Saved::setFlag(Keys::SOUND, muteSound);
    Saved::save();
    ChangeMuteAll();
    engine::Debug::log(std::string("click sound:") + (muteSound ? "True" : "False"));
}

void SoundMusicManager::MuteMusic() {
    muteMusic = !muteMusic;
    Saved::setFlag(Keys::MUSIC, muteMusic);
    Saved::save();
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

/*
 * Holds the settings of one sound source and hands the playing itself to the AudioSystem of its
 * world. Starting a sound and awake() go through system(), which makes sure that the AudioSystem
 * exists; the other calls use existingSystem() and do nothing, or report silence, when there is
 * none. Setters that change loudness store the value first and then call refresh, which reads it
 * back from this object.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

AudioSystem& AudioSource::system() const { return gameObject().world().system<AudioSystem>(); }

AudioSystem* AudioSource::existingSystem() const { return gameObject().world().findSystem<AudioSystem>(); }

// Guards both ways of starting a sound; `what` names the refused call in the warning.
bool AudioSource::canPlay(const char* what) const {
    if (alive() && isActiveAndEnabled()) return true;
    Debug::logWarning(std::string("audio: ") + what + " on the inactive object '" + gameObject().name + "' is ignored");
    return false;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* s = existingSystem()) s->refresh(*this);
}

// Needs no refresh: pitch is read when a voice starts, for the clip and for one-shots alike, so
// running voices keep theirs.
void AudioSource::setPitch(float pitch) { pitch_ = std::clamp(pitch, AudioClip::kMinPitch, AudioClip::kMaxPitch); }

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (AudioSystem* s = existingSystem()) s->refresh(*this);
}

void AudioSource::setCategory(std::string_view category) {
    // Stored in the same normalized form as the system's muted categories, because the two are
    // compared as they stand.
    category_ = AudioSystem::normalizeCategory(category);
    if (AudioSystem* s = existingSystem()) s->refresh(*this);
}

void AudioSource::play() {
    if (!canPlay("play")) return;
    if (!clip_) {
        Debug::logWarning("audio: play on '" + gameObject().name + "' has no clip to play");
        return;
    }
    // The voice gets its own reference to the clip, so a later setClip can't take the samples away
    // from a sound that is running.
    system().start(*this, clip_, 1, true);
}

void AudioSource::stop() {
    if (AudioSystem* s = existingSystem()) s->stop(*this, false);
}

void AudioSource::pause() {
    if (AudioSystem* s = existingSystem()) s->setPaused(*this, true);
}

void AudioSource::unPause() {
    if (AudioSystem* s = existingSystem()) s->setPaused(*this, false);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!canPlay("playOneShot")) return;
    if (!clip) {
        Debug::logWarning("audio: playOneShot on '" + gameObject().name + "' was given no clip");
        return;
    }
    // Passing false for `main` layers the sound over the others, and it never loops whatever the
    // source's loop setting is.
    system().start(*this, std::move(clip), volumeScale, false);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* s = existingSystem();
    return s && s->playing(*this);
}

int AudioSource::channel() const {
    const AudioSystem* s = existingSystem();
    return s ? s->channelOf(*this) : -1;
}

void AudioSource::awake() { system(); }

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

// Voices keep a plain pointer to their source and read its volume through it, so they have to be
// gone before this object is.
void AudioSource::onDestroyRequested() { stop(); }

void AudioSource::registerTemplateReader(ComponentRegistry& registry) {
    FieldTable<AudioSource> t;
    t.custom("clip", [](AudioSource& source, const nlohmann::json& v, FieldIssues& issues) {
         if (!v.is_string()) return issues.error("expected a sound name, got " + v.dump());
         // An empty name means a source without a clip and is not reported.
         if (v.get<std::string>().empty()) return;
         source.setClip(AudioLibrary::get(v.get<std::string>()));
         // The library logs the cause of a failed lookup; this issue ties it to the template that
         // asked for the sound. The component stays, without a clip.
         if (!source.clip()) issues.error("sound " + v.dump() + " is not available; the source is silent");
     })
        .field("volume", &AudioSource::volume, &AudioSource::setVolume, {0, 1})
        .field("pitch", &AudioSource::pitch, &AudioSource::setPitch, {0.01, 100})
        .field("loop", &AudioSource::loop, &AudioSource::setLoop)
        .field("mute", &AudioSource::mute, &AudioSource::setMute)
        .field("playOnAwake", &AudioSource::playOnAwake, &AudioSource::setPlayOnAwake)
        .prop<std::string>("category", [](const AudioSource& s) { return s.category(); },
                           [](AudioSource& s, const std::string& c) { s.setCategory(c); });
    registry.add("AudioSource", t);
}

} // namespace engine

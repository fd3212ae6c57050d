/*
 * Plays short effects through five sources. The named methods pick a source and its clips, playAny
 * draws one clip, and playOn decides whether it sounds: not while muted, not without a clip or
 * source, and not on a busy source unless told to play over it.
 */
#include "game/screens/SoundScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"

void SoundScript::awake() {
    Instance.claim(*this);
    muteMusic = Saved::flag(Keys::MUSIC);
    muteSound = Saved::flag(Keys::SOUND);
}

void SoundScript::onDestroy() {
    Instance.release(*this);
}

void SoundScript::playOn(int source, const Clip& clip, bool overBusy) {
    if (muteSound || !clip) return;
    engine::AudioSource* s = ads[static_cast<size_t>(source)].get();
    if (!s || (s->isPlaying() && !overBusy)) return;
    s->playOneShot(clip);
}

// Draws among the first `count` clips, capped at what is loaded: a count of 3 with two clips draws
// from two, and an empty list plays nothing.
void SoundScript::playAny(int source, const std::vector<Clip>& clips, size_t count) {
    count = std::min(count, clips.size());
    if (count == 0) return;
    playOn(source, clips[static_cast<size_t>(rng_.range(0, static_cast<int>(count)))]);
}

void SoundScript::_PlayClipHitBody() { playAny(0, clipBodyHit, 3); }
void SoundScript::_PlayClipBoneBreak() { playAny(1, clipBoneBreak, 3); }
void SoundScript::_PlayClipHurtBody() { playAny(3, clipHurt, clipHurt.size()); }
void SoundScript::_PlayClipHurtBody0() { playAny(3, clipHurt0, clipHurt0.size()); }
void SoundScript::_PlayClipStart() { playOn(4, clipStart); }
void SoundScript::_playClipBreakVehicle() { playAny(2, clipBeakVehicle, 2); }
void SoundScript::playClip_fireWork() { playOn(2, clipFireWork, true); }
void SoundScript::_PlayTick() {
    // The tick borrows the third body-hit clip; with a shorter list it stays silent.
    if (clipBodyHit.size() > 2) playOn(4, clipBodyHit[2]);
}

/*
 * Keeps a list of voices, one for each sound started and not yet over, and counts their time down
 * on the game clock. A voice may own a mixer channel or have -1, in which case it is timed the
 * same but not heard. AudioSource starts and stops voices; the late update removes those that have
 * run out. The system sleeps while the list is empty, and start() wakes it.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Float frame times add up to a hair over or under a clip's length; this keeps "0.1 s at 60 fps"
// at exactly 6 frames.
constexpr double kClockSlack = 1e-6;
} // namespace

AudioSystem::AudioSystem(World&) {
    AudioDevice::instance().acquire();
    sleep(kLateUpdate);  // until the first voice
}

AudioSystem::~AudioSystem() {
    // Channels are handed back while this system still holds the device; release comes last.
    for (Voice& v : voices_) end(v);
    voices_.clear();
    AudioDevice::instance().release();
}

bool AudioSystem::soundOn() const { return AudioDevice::instance().open(); }

const std::string& AudioSystem::driver() const { return AudioDevice::instance().driver(); }

std::string AudioSystem::normalizeCategory(std::string_view category) {
    std::string out(category);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void AudioSystem::setCategoryMuted(std::string_view category, bool muted) {
    std::string key = normalizeCategory(category);
    if (muted)
        mutedCategories_.insert(key);
    else
        mutedCategories_.erase(key);
    pushVolumes();
}

bool AudioSystem::categoryMuted(std::string_view category) const {
    return mutedCategories_.count(normalizeCategory(category)) > 0;
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    pushVolumes();
}

void AudioSystem::pushVolumes() {
    Mixer& mixer = AudioDevice::instance().mixer();
    // Voices without a channel have no gain to set.
    for (Voice& v : voices_)
        if (v.channel >= 0) mixer.setGain(v.channel, mixerVolume(v));
}

float AudioSystem::mixerVolume(const Voice& v) const {
    const AudioSource& s = *v.source;
    // Muting gives gain 0 and leaves the voice running, so unmuting brings the sound back at the
    // point it has reached by then.
    if (s.mute() || mutedCategories_.count(s.category())) return 0;
    // The product is clamped, not the factors: master 0.5, volume 0.8 and scale 2 give 0.8, so a
    // scale above 1 can make up for a low volume.
    return std::clamp(masterVolume_ * s.volume() * v.volumeScale, 0.0f, 1.0f);
}

int AudioSystem::takeChannel() {
    int channel = AudioDevice::instance().allocateChannel();
    if (channel >= 0) return channel;
    // Every channel is busy: the oldest one-shot goes on silently (its timing is kept) and the
    // new sound takes its channel.
    Voice* oldest = nullptr;
    // Serials grow with each start, so the lowest is the oldest. With a clip at serial 3 and
    // one-shots at 5 and 8, the voice with 5 loses its channel; a source's main clip is never
    // robbed.
    for (Voice& v : voices_)
        if (!v.main && v.channel >= 0 && (!oldest || v.serial < oldest->serial)) oldest = &v;
    if (!oldest) {
        if (!warnedFull_) Debug::logWarning("audio: every mixer channel is busy; new sounds are timed but not heard");
        warnedFull_ = true;
        return -1;
    }
    channel = oldest->channel;
    // Halted but not freed: the channel stays allocated and passes straight to the new voice.
    // Setting the old voice to -1 keeps its end() from freeing a channel it no longer owns.
    AudioDevice::instance().mixer().halt(channel);
    oldest->channel = -1;
    return channel;
}

void AudioSystem::start(const AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool main) {
    // Replaces the source's running clip and leaves its one-shots alone, so a source has at most
    // one main voice.
    if (main) stop(source, true);
    const float pitch = std::clamp(source.pitch(), AudioClip::kMinPitch, AudioClip::kMaxPitch);
    // The values follow the order of Voice's members, so the two have to change together.
    Voice v{&source,
            std::move(clip),
            -1,
            0,
            std::max(0.0f, volumeScale),
            Time::frameCount(),
            nextSerial_++,
            main,
            main && source.loop(),
            false};
    // Faster playback ends sooner: a 3 s clip at pitch 2 has 1.5 s left to run.
    v.remaining = static_cast<double>(v.clip->length()) / pitch;
    AudioDevice& device = AudioDevice::instance();
    if (device.open()) {
        if (AudioClip::Pcm pcm = v.clip->pcm(pitch)) {
            v.channel = takeChannel();
            // The gain goes in with the sound: a muted source never leaks a buffer at full level.
            if (v.channel >= 0) device.mixer().play(v.channel, std::move(pcm), v.loop, mixerVolume(v));
        }
    }
    voices_.push_back(std::move(v));
    // Needed on every start, since the stop above may have emptied the list and put the system to
    // sleep.
    wake(kLateUpdate);
}

// Gives up the channel but leaves the voice in the list; removing it is the caller's job. A second
// call does nothing.
void AudioSystem::end(Voice& v) {
    if (v.channel >= 0) AudioDevice::instance().freeChannel(v.channel);
    v.channel = -1;
}

void AudioSystem::stop(const AudioSource& source, bool mainOnly) {
    std::erase_if(voices_, [&](Voice& v) {
        if (v.source != &source || (mainOnly && !v.main)) return false;
        end(v);
        return true;
    });
    if (voices_.empty()) sleep(kLateUpdate);
}

void AudioSystem::setPaused(const AudioSource& source, bool paused) {
    for (Voice& v : voices_) {
        if (v.source != &source || v.paused == paused) continue;
        v.paused = paused;
        if (v.channel >= 0) AudioDevice::instance().mixer().setPaused(v.channel, paused);
    }
}

// One unpaused voice is enough: a one-shot started after pause() makes this true while the clip is
// still held.
bool AudioSystem::playing(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == &source && !v.paused; });
}

void AudioSystem::refresh(const AudioSource& source) {
    Mixer& mixer = AudioDevice::instance().mixer();
    for (Voice& v : voices_)
        if (v.source == &source && v.channel >= 0) mixer.setGain(v.channel, mixerVolume(v));
}

int AudioSystem::channelOf(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.source == &source && v.main) return v.channel;
    return -1;
}

void AudioSystem::onLateUpdate() {
    const double dt = Time::unscaledDeltaTime();
    const long frame = Time::frameCount();
    std::erase_if(voices_, [&](Voice& v) {
        // A sound started during this frame has not been heard for any of it yet.
        if (v.paused || v.loop || v.startFrame == frame) return false;
        v.remaining -= dt;
        if (v.remaining > kClockSlack) return false;
        end(v);
        return true;
    });
    if (voices_.empty()) sleep(kLateUpdate);
}

} // namespace engine

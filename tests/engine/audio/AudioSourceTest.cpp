// AudioSource and AudioSystem on SDL's dummy driver (the suite's environment): a real mixer whose
// channels, volumes and pause states can be read back, with no sound hardware.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Statics.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

using namespace engine;
using audiotest::tone;

namespace {

// Frames are stepped by hand at this length, so a 0.1 s clip lasts 6 frames and a 1 s clip 60.
constexpr float kFrame = 1.0f / 60;

// Each test gets its own world on the shared device. The members are built before SetUp() runs and
// destroyed after TearDown(), so both resets of the statics happen while the world exists.
struct AudioSourceTest : ::testing::Test {
    void SetUp() override {
        Statics::resetAll();
        ASSERT_TRUE(audio.soundOn()) << "the dummy driver should open";
    }
    void TearDown() override { Statics::resetAll(); }

    // Puts a new source on an object of its own. The clip may be null, which the test of ignored
    // plays uses. The world owns the source, so the pointer is good only until its object is
    // destroyed.
    AudioSource* source(const std::string& name, std::shared_ptr<AudioClip> clip) {
        auto* s = world.createGameObject(name)->addComponent<AudioSource>();
        s->setClip(std::move(clip));
        return s;
    }
    // Reads the real mixer, so tests can compare what a source reports with what its channel is
    // doing.
    static Mixer& mixer() { return AudioDevice::instance().mixer(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }

    World world;
    // Must stay below the world, since members are initialized in order of declaration and this
    // one asks the world for its system.
    AudioSystem& audio = world.system<AudioSystem>();
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOnTheUnscaledGameClock) {
    // The frame count is 0.1 s times 60 divided by the pitch: 6 at normal pitch, 3 at double and
    // 12 at half.
    struct Case {
        float pitch;
        int frames;  // of a 0.1 s clip at 60 frames per second
    } cases[] = {{1, 6}, {2, 3}, {0.5f, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
        AudioSource* s = source("s", tone(0.1));
        s->setPitch(c.pitch);
        s->play();
        // Kept in a variable because the source reports -1 once the sound ends, and the mixer
        // channel is still to be checked then.
        const int channel = s->channel();
        ASSERT_GE(channel, 0);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_TRUE(mixer().playing(channel));
        // Stops one frame short, so the pair of checks pins the end to an exact frame and not just
        // to some time before it.
        frames(c.frames - 1);
        EXPECT_TRUE(s->isPlaying());
        frames(1);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->channel(), -1);
        EXPECT_FALSE(mixer().playing(channel)) << "the mixer channel is stopped with the game clock";
        world.destroy(&s->gameObject());
    }

    // Slow motion and pause menus scale game time, not sound.
    Time::setTimeScale(0);
    // With game time stopped the clip still ends on its sixth frame, just as at normal speed.
    AudioSource* s = source("slow", tone(0.1));
    s->play();
    frames(5);
    EXPECT_TRUE(s->isPlaying());
    frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ASoundStartedDuringAFrameCountsFromTheNextFrame) {
    // Starts the sound from inside a frame's update. Without the flag it would call play() again
    // on each update, and the sound would start over and never end.
    struct Starter : Behaviour {
        AudioSource* target = nullptr;
        bool done = false;
        void update() override {
            if (!done) target->play();
            done = true;
        }
    };
    AudioSource* s = source("s", tone(0.1));
    world.createGameObject("starter")->addComponent<Starter>()->target = s;
    frames(1);
    ASSERT_TRUE(s->isPlaying());
    // The frame that started the sound is not charged to it. After 1 + 5 frames it has used only 5
    // of its 6, so it ends on the seventh frame overall, one later than a sound started between
    // frames.
    frames(5);
    EXPECT_TRUE(s->isPlaying());
    frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesTheChannelButTheSoundKeepsPlaying) {
    AudioSource* s = source("s", tone(1));
    s->setVolume(0.5f);
    s->play();
    const int channel = s->channel();
    ASSERT_GE(channel, 0);
    EXPECT_FLOAT_EQ(mixer().gain(channel), 0.5f);

    // Mute brings the channel's gain to zero but leaves the volume of 0.5 alone, which is why
    // unmuting below restores 0.5 and not full level.
    s->setMute(true);
    EXPECT_FLOAT_EQ(mixer().gain(channel), 0.0f);
    frames(10);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(mixer().playing(channel));
    s->setMute(false);
    EXPECT_FLOAT_EQ(mixer().gain(channel), 0.5f);

    // A source muted before it plays never reaches the mixer at full level.
    AudioSource* quiet = source("quiet", tone(1));
    quiet->setMute(true);
    quiet->play();
    EXPECT_FLOAT_EQ(mixer().gain(quiet->channel()), 0.0f);
}

TEST_F(AudioSourceTest, CategoryMuteSilencesOnlyThatCategory) {
    AudioSource* music = source("music", tone(1));
    music->setCategory("Music");
    AudioSource* effect = source("effect", tone(1));
    music->play();
    effect->play();
    // Category names are folded to lower case, so "Music", "MUSIC" and "music" are one category. A
    // source that was given none belongs to "sfx".
    EXPECT_EQ(music->category(), "music");
    EXPECT_EQ(effect->category(), "sfx");

    audio.setCategoryMuted("MUSIC", true);
    EXPECT_TRUE(audio.categoryMuted("music"));
    EXPECT_FLOAT_EQ(mixer().gain(music->channel()), 0.0f);
    EXPECT_FLOAT_EQ(mixer().gain(effect->channel()), 1.0f);
    EXPECT_TRUE(music->isPlaying());

    // A source that joins the muted category is silenced at once, and back when it leaves.
    effect->setCategory("music");
    EXPECT_FLOAT_EQ(mixer().gain(effect->channel()), 0.0f);
    effect->setCategory("sfx");
    EXPECT_FLOAT_EQ(mixer().gain(effect->channel()), 1.0f);

    audio.setCategoryMuted("music", false);
    EXPECT_FLOAT_EQ(mixer().gain(music->channel()), 1.0f);
    // Muting a category twice and unmuting once leaves it unmuted (a switch, not a counter).
    audio.setCategoryMuted("music", true);
    audio.setCategoryMuted("music", true);
    audio.setCategoryMuted("music", false);
    EXPECT_FLOAT_EQ(mixer().gain(music->channel()), 1.0f);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndPlayRestartsIt) {
    AudioSource* s = source("s", tone(0.1));
    s->setLoop(true);
    s->play();
    // 120 frames are 2 s, twenty times the clip's length, so only looping can keep it playing.
    frames(120);
    EXPECT_TRUE(s->isPlaying());
    const int channel = s->channel();
    EXPECT_TRUE(mixer().playing(channel));

    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(mixer().playing(channel));
    EXPECT_EQ(audio.voiceCount(), 0);

    // play() on a playing clip starts it over rather than adding a second copy.
    s->setLoop(false);
    s->play();
    // The restart comes after 3 of 6 frames. If play() didn't start the clip over, it would be
    // finished 3 frames later; instead it is still playing after 5 more and ends on the sixth.
    frames(3);
    s->play();
    EXPECT_EQ(audio.voiceCount(), 1);
    frames(5);
    EXPECT_TRUE(s->isPlaying());
    frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheSoundAndItsClock) {
    // One second of sound: the mixer plays in real time, so a short clip could end for real
    // before a loaded machine reaches the pause.
    AudioSource* s = source("s", tone(1.0));
    s->play();
    frames(3);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    // A paused source keeps its channel, although isPlaying() already says false.
    EXPECT_TRUE(mixer().paused(s->channel()));
    frames(30);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(mixer().paused(s->channel()));
    // Of the clip's 60 frames 3 were used before the pause, so 56 more make 59 and the next one
    // ends it. The 30 paused frames don't count.
    frames(56);
    EXPECT_TRUE(s->isPlaying());
    frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndCountAsPlaying) {
    AudioSource* s = source("s", tone(0.5));
    s->playOneShot(tone(0.1));
    EXPECT_TRUE(s->isPlaying()) << "a busy source reads as playing while a one-shot sounds";
    EXPECT_EQ(s->channel(), -1) << "no clip is playing, only a one-shot";
    s->playOneShot(tone(0.1), 0.5f);
    s->play();
    // Two one-shots and the clip: each sounding copy is a voice of its own, even on the same
    // source.
    EXPECT_EQ(audio.voiceCount(), 3);
    // Six frames use up both 0.1 s one-shots but only a fifth of the clip's 30 frames.
    frames(6);
    EXPECT_EQ(audio.voiceCount(), 1) << "the one-shots are over, the clip goes on";
    EXPECT_TRUE(s->isPlaying());

    s->playOneShot(tone(1));
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0) << "stop ends the one-shots too";
}

TEST_F(AudioSourceTest, DestroyingOrDeactivatingTheObjectStopsItsSounds) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        AudioSource* s = source("s", tone(0.5));
        s->setLoop(true);
        s->play();
        s->playOneShot(tone(0.5));
        // Read before the object goes, because afterwards the source can no longer be asked for
        // it.
        const int channel = s->channel();
        ASSERT_EQ(audio.voiceCount(), 2);
        if (destroy)
            world.destroy(&s->gameObject());
        else
            s->gameObject().setActive(false);
        // No frame has run since the object was destroyed or deactivated, so the voices must have
        // been ended by that call itself.
        EXPECT_EQ(audio.voiceCount(), 0) << "at once, not at the end of the frame";
        EXPECT_FALSE(mixer().playing(channel));
        frames(1);
        // Only the deactivated source may still be touched here; in the other case its object was
        // destroyed before the frame. The deactivated one is then removed so that nothing is left
        // over.
        if (!destroy) {
            EXPECT_FALSE(s->isPlaying());
            world.destroy(&s->gameObject());
        }
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheObjectBecomesActive) {
    GameObject* go = world.createGameObject("music");
    // Deactivated before the component is added, so the clip and the flag are in place when the
    // object first becomes active.
    go->setActive(false);
    auto* s = go->addComponent<AudioSource>();
    s->setClip(tone(0.1));
    s->setPlayOnAwake(true);
    EXPECT_FALSE(s->isPlaying());
    go->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    // Deactivating stops the sound, so the one heard after the next line is a new start and not
    // the first one still running.
    go->setActive(false);
    go->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayingOnAnInactiveObjectOrWithoutAClipIsIgnoredAndLogged) {
    LogCapture log;
    AudioSource* s = source("idle", nullptr);
    s->play();
    EXPECT_TRUE(log.contains("play on 'idle' has no clip"));
    s->playOneShot(nullptr);
    EXPECT_TRUE(log.contains("playOneShot on 'idle' was given no clip"));
    // The source gets a clip first, so that the inactive object is the only reason left for the
    // refusal.
    s->setClip(tone(0.1));
    s->gameObject().setActive(false);
    s->play();
    s->playOneShot(tone(0.1));
    EXPECT_TRUE(log.contains("play on the inactive object 'idle' is ignored"));
    EXPECT_FALSE(s->isPlaying());
    // Covers the one-shot as well, since a voice for it would be counted here.
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioSourceTest, WhenEveryChannelIsBusyTheOldestOneShotGivesUpItsChannel) {
    AudioSource* crowd = source("crowd", tone(1));
    // More one-shots than the mixer has channels, so some of them have none while still being
    // counted and timed.
    for (int i = 0; i < 140; ++i) crowd->playOneShot(tone(1));
    EXPECT_EQ(audio.voiceCount(), 140) << "sounds past the channel limit are still timed";
    AudioSource* music = source("music", tone(1));
    music->play();
    EXPECT_GE(music->channel(), 0) << "a clip takes the channel of the oldest one-shot";
    EXPECT_TRUE(mixer().playing(music->channel()));
    // The one-shots and the music all last 1 s and began before the same frame, so 60 frames end
    // them together. That includes the one-shot that lost its channel and those that never had
    // one.
    frames(60);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioSourceTest, TemplatesBuildAudioSourcesFromLibrarySounds) {
    std::string error;
    auto t = Template::fromText(R"({"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "tick", "volume": 0.5, "pitch": 1.5, "loop": true,
         "playOnAwake": true, "category": "Music"}]})",
                                "speaker.json", &error);
    // Parsing and building are separate steps: the text first becomes a template, and
    // instantiate() then makes the object with its source from it.
    ASSERT_TRUE(t) << error;
    GameObject* go = world.instantiate(*t);
    auto* s = go->getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip());
    EXPECT_EQ(s->clip()->name(), "tick");
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.5f);
    EXPECT_TRUE(s->loop());
    EXPECT_EQ(s->category(), "music");
    // No frame has run and play() was not called, so it was playOnAwake that started the sound
    // while the object was built.
    EXPECT_TRUE(s->isPlaying());

    LogCapture log;
    // An unknown sound name is not a parse error. The object is still built, its source has no
    // clip, and the log names the file, the object and the field at fault.
    auto broken = Template::fromText(R"({"name": "Mute", "components": [{"type": "AudioSource", "clip": "nope"}]})",
                                     "mute.json", &error);
    ASSERT_TRUE(broken) << error;
    GameObject* silent = world.instantiate(*broken);
    EXPECT_FALSE(silent->getComponent<AudioSource>()->clip());
    EXPECT_TRUE(log.contains("mute.json: Mute: AudioSource.clip: sound \"nope\" is not available"));
}

} // namespace

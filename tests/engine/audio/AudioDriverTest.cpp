// The device under other drivers: SDL's disk driver (the mixed output goes to a file, so the test
// hears what was played), a driver that cannot open (sound off), and no driver named at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

using namespace engine;
using audiotest::ScopedEnv;
using audiotest::TempDir;
using audiotest::tone;

namespace {

std::uintmax_t sizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

/// Waits (real time: the disk driver writes on its own thread) until `file` has grown by `bytes`.
bool waitForGrowth(const std::filesystem::path& file, std::uintmax_t from, std::uintmax_t bytes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sizeOf(file) < from + bytes) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int loudest(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

std::vector<std::int16_t> readSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(AudioDriverTest, APlayedClipReachesTheOutputAndAMutedOneDoesNot) {
    TempDir dir("disk");
    const auto out = dir.path() / "mix.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
    // A few milliseconds between buffers instead of their real-time 23 ms: the test runs faster.
    ScopedEnv delay("SDL_DISKAUDIODELAY", "5");
    constexpr std::uintmax_t kQuarterSecond = AudioClip::kSampleRate / 4 * AudioClip::kChannels * 2;

    std::uintmax_t mutedEnd = 0;
    {
        World world;
        AudioSystem& audio = world.system<AudioSystem>();
        ASSERT_TRUE(audio.soundOn());
        ASSERT_EQ(audio.driver(), "disk");
        auto* muted = world.createGameObject("muted")->addComponent<AudioSource>();
        auto* heard = world.createGameObject("heard")->addComponent<AudioSource>();
        muted->setClip(tone(1));
        heard->setClip(tone(1));

        muted->setMute(true);
        muted->play();
        ASSERT_TRUE(waitForGrowth(out, sizeOf(out), kQuarterSecond));
        muted->stop();
        // Every byte in the file now was mixed before the audible clip started.
        mutedEnd = sizeOf(out);
        heard->play();
        ASSERT_TRUE(waitForGrowth(out, mutedEnd, 2 * kQuarterSecond));
    }

    const std::vector<std::int16_t> samples = readSamples(out);
    EXPECT_EQ(loudest(samples, 0, mutedEnd / 2), 0) << "the muted clip made no sound";
    EXPECT_GT(loudest(samples, mutedEnd / 2, samples.size()), 8000) << "the clip at half scale was heard";
}

TEST(AudioDriverTest, ARecordedPileOfSimultaneousHitsHasNoSampleAtFullScale) {
    TempDir dir("pile");
    const auto out = dir.path() / "mix.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
    ScopedEnv delay("SDL_DISKAUDIODELAY", "5");
    {
        World world;
        ASSERT_EQ(world.system<AudioSystem>().driver(), "disk");
        // Thirty bones hit the ground in the same frame, each with a near full-scale thud.
        auto thud = tone(0.5, 0.9);
        for (int i = 0; i < 30; ++i)
            world.createGameObject("bone")->addComponent<AudioSource>()->playOneShot(thud);
        ASSERT_TRUE(waitForGrowth(out, 0, AudioClip::kSampleRate / 2 * AudioClip::kChannels * 2));
    }
    const std::vector<std::int16_t> samples = readSamples(out);
    const auto clipped =
        std::count_if(samples.begin(), samples.end(), [](std::int16_t v) { return std::abs(int(v)) >= 32767; });
    EXPECT_EQ(clipped, 0);
    EXPECT_GT(loudest(samples, 0, samples.size()), 25000) << "the pile is loud, just not clipped";
}

TEST(AudioDriverTest, ADriverThatCannotOpenTurnsSoundOffAndEverythingStillWorks) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Statics::resetAll();
    LogCapture log;
    World world;
    AudioSystem& audio = world.system<AudioSystem>();
    EXPECT_FALSE(audio.soundOn());
    EXPECT_EQ(audio.driver(), "");
    EXPECT_TRUE(log.contains("audio is off"));

    auto* s = world.createGameObject("s")->addComponent<AudioSource>();
    s->setClip(tone(0.1));
    s->play();
    s->playOneShot(tone(0.05));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->channel(), -1);
    s->setMute(true);
    s->setVolume(0.3f);
    audio.setCategoryMuted("sfx", true);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    s->unPause();
    for (int i = 0; i < 5; ++i) world.frame(1.0f / 60);
    EXPECT_TRUE(s->isPlaying()) << "silent sounds keep their timing";
    world.frame(1.0f / 60);
    EXPECT_FALSE(s->isPlaying());
    Statics::resetAll();
}

TEST(AudioDriverTest, WithNoDriverNamedStartUpFindsOneThatOpens) {
    ScopedEnv driver("SDL_AUDIODRIVER", std::nullopt);
    LogCapture log;
    World world;
    AudioSystem& audio = world.system<AudioSystem>();
    // With sound hardware SDL opens it; without (CI), the dummy driver stands in.
    EXPECT_TRUE(audio.soundOn());
    if (log.contains("no sound device")) {
        EXPECT_EQ(audio.driver(), "dummy");
    }
}

TEST(AudioDriverTest, TheDeviceIsSharedAndClosedByItsLastUser) {
    {
        World first;
        AudioSystem& a = first.system<AudioSystem>();
        ASSERT_TRUE(a.soundOn());
        {
            World second;
            AudioSystem& b = second.system<AudioSystem>();
            EXPECT_TRUE(b.soundOn());
            auto* one = first.createGameObject("one")->addComponent<AudioSource>();
            auto* two = second.createGameObject("two")->addComponent<AudioSource>();
            one->setClip(tone(1));
            two->setClip(tone(1));
            one->play();
            two->play();
            EXPECT_NE(one->channel(), two->channel()) << "two worlds never share a mixer channel";
        }
        EXPECT_TRUE(a.soundOn()) << "the first world still holds the device";
    }
    // Closed by the last user: a new driver choice takes effect on the next open.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    World later;
    EXPECT_FALSE(later.system<AudioSystem>().soundOn());
}

} // namespace

// Sound files in and out: the mixer's WAV images round-trip, other WAV layouts are converted to the
// engine's 44.1 kHz stereo, and unreadable files fail with the path and the problem.
#include <gtest/gtest.h>

#include <fstream>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundFile.h"

using namespace engine;

namespace {

/// A mono 16-bit WAV at `rate` of a square wave, `frames` long.
std::vector<std::uint8_t> monoWav(int rate, int frames) {
    std::vector<std::uint8_t> out;
    // Writes the low byte first, as WAV fields need whatever the host's byte order: put(22050, 2)
    // turns 0x5622 into 22 56.
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // Copies exactly four characters and no terminator, so a short tag such as "fmt " must carry
    // its own space.
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out the eight bytes up to and including itself: 36 bytes of remaining
    // headers plus two per sample, so 11025 frames give 22086.
    put(36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    // Format 1 is plain PCM; the 1 after it is the channel count.
    put(1, 2);
    put(1, 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(static_cast<std::uint32_t>(frames * 2), 4);
    // The sign flips every 50 frames, a period of 100. A negative sample goes out as two's
    // complement: -12000 is 0xD120, stored as 20 D1.
    for (int i = 0; i < frames; ++i) put(static_cast<std::uint16_t>((i / 50) % 2 ? 12000 : -12000), 2);
    return out;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, so it is flushed and closed when this statement ends and the
    // caller can load the file at once.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(SoundFileTest, EnginePcmRoundTripsThroughAWavImage) {
    auto clip = audiotest::tone(0.25);
    std::vector<std::int16_t> back;
    std::string error;
    ASSERT_TRUE(SoundFile::decode(SoundFile::encodeWav(clip->samples()), back, error)) << error;
    EXPECT_EQ(back, clip->samples());
}

TEST(SoundFileTest, OtherWavLayoutsAreConvertedTo44100HzStereo) {
    audiotest::TempDir dir("wav");
    const auto path = dir.path() / "hit.wav";
    // 11025 frames at 22050 Hz last 0.5 s, the length that must survive the change of rate.
    writeFile(path, monoWav(22050, 11025));
    std::string error;
    auto clip = AudioClip::load(path.string(), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "hit");
    EXPECT_NEAR(clip->length(), 0.5, 0.01);
    EXPECT_GT(clip->peak(), 10000);
    const auto& s = clip->samples();
    // Samples are interleaved, left then right, so a step of two visits each frame once.
    for (std::size_t i = 0; i < s.size(); i += 2) ASSERT_EQ(s[i], s[i + 1]) << "mono goes to both sides";
}

TEST(SoundFileTest, UnreadableFilesFailWithThePathAndTheProblem) {
    audiotest::TempDir dir("bad");
    // The cut file keeps 30 bytes, which ends it inside the 16-byte format block that starts at
    // byte 20.
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        const char* problem;
    } cases[] = {
        {"noise.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'}, "not a readable WAV file"},
        {"cut.wav", [] { auto w = monoWav(44100, 100); w.resize(30); return w; }(), "not a readable WAV file"},
        {"fake.ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 1, 2, 3}, "not a readable OGG Vorbis file"},
        {"empty.wav", {}, "not a readable WAV file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = dir.path() / c.file;
        writeFile(path, c.bytes);
        std::string error;
        EXPECT_FALSE(AudioClip::load(path.string(), &error));
        EXPECT_NE(error.find(path.string() + ": " + c.problem), std::string::npos) << error;
    }
    // This name is never written to the folder, so the failure comes from opening the file and not
    // from decoding it.
    std::string error;
    EXPECT_FALSE(AudioClip::load((dir.path() / "absent.wav").string(), &error));
    EXPECT_NE(error.find("absent.wav: cannot open the file"), std::string::npos) << error;
}

} // namespace

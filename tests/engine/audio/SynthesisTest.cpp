// Recipes to clips: the game's recipes render audible clips of their length, the same bytes every
// time, the music loop wraps without a seam, and broken recipes are reported field by field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "AudioTestSupport.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Content.h"
#include "engine/log/Debug.h"

using namespace engine;

namespace {

// A file that cannot be opened yields an empty string, which then shows up as a parse problem in
// recipeNamed.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A recipe that does not parse fails the test without stopping it: the caller gets a default
// recipe and goes on, so later failures in the same case may only follow from this one.
SoundRecipe recipeNamed(const std::string& name) {
    const std::string path = Content::path("sounds/" + name + ".json");
    std::vector<std::string> problems;
    auto r = SoundRecipe::parse(readText(path), path, problems);
    EXPECT_TRUE(r) << (problems.empty() ? path : problems.front());
    return r.value_or(SoundRecipe{});
}

// The squares are summed as doubles, since a few full-scale samples would overflow an int. The
// divisor is at least 1, so an empty buffer gives 0 and not a division by zero. For scale, a sine
// at half of full scale comes to about 11585.
double rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (std::int16_t v : s) sum += double(v) * v;
    return std::sqrt(sum / std::max<std::size_t>(1, s.size()));
}

TEST(SynthesisTest, EveryGameSoundRendersAnAudibleClipOfItsLength) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    } cases[] = {
        {"body_thud", 0.15f, 0.4f}, {"bone_crack", 0.03f, 0.2f},  {"hurt_cry", 0.25f, 0.7f},
        {"metal_break", 0.4f, 1.5f}, {"whoosh", 0.2f, 0.6f},      {"tick", 0.005f, 0.05f},
        {"coin", 0.2f, 0.6f},        {"firework", 1.0f, 3.0f},    {"music_loop", 8.0f, 16.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioLibrary::get(c.name);
        ASSERT_TRUE(clip);
        // The recipe is parsed again here, apart from the library, so the clip is measured against
        // the file's own length and peak and not against numbers repeated in the test.
        const SoundRecipe recipe = recipeNamed(c.name);
        // Frames count left and right together, so a 10 s recipe must give 441000 of them, while
        // samples() holds twice as many.
        EXPECT_EQ(clip->frames(), std::lround(recipe.length * AudioClip::kSampleRate));
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        // Normalised to the recipe's peak, and not a blip in an empty buffer.
        EXPECT_NEAR(clip->peak(), recipe.peak * 32767, 2);
        EXPECT_GT(rms(clip->samples()), 1000);
        // The last two samples are the left and right of the final frame, and both must be close
        // to zero. Loops are left out because their end runs on into their start and need not be
        // silent.
        if (!recipe.loop) {
            const auto& s = clip->samples();
            EXPECT_LT(std::abs(int(s[s.size() - 2])) + std::abs(int(s.back())), 200) << "ends without a click";
        }
    }
}

TEST(SynthesisTest, TheSameRecipeGivesTheSameBytesAndTheSeedPicksTheNoise) {
    for (const char* name : {"bone_crack", "hurt_cry", "firework", "music_loop"}) {
        SCOPED_TRACE(name);
        SoundRecipe recipe = recipeNamed(name);
        const auto first = Synthesizer::render(recipe);
        // Renders a second time from the same recipe, so state carried over from one render to the
        // next would show up as a difference.
        EXPECT_EQ(first, Synthesizer::render(recipe));
        // Only the seed changes, so a difference below can come from nothing else in the recipe.
        // Each name listed must therefore have a sound that depends on the seed.
        recipe.seed += 1;
        EXPECT_NE(first, Synthesizer::render(recipe));
    }
}

TEST(SynthesisTest, TheMusicLoopIsWholeBars) {
    const SoundRecipe recipe = recipeNamed("music_loop");
    EXPECT_TRUE(recipe.loop);
    // 16 beats of 60 / 96 = 0.625 s make 10 s. A length that is not a whole number of bars would
    // make the beat stumble at each wrap.
    EXPECT_FLOAT_EQ(recipe.length, 10.0f) << "4 bars of 4 beats at 96 beats per minute";
}

TEST(SynthesisTest, ALoopsTailsRingOnAtItsStartSoTheSeamIsSmooth) {
    // A 100 Hz note held across the end of a one-second loop.
    constexpr const char* kText = R"({"version": 1, "loop": %s, "length": 1, "peak": 0.9, "layers": [
        {"wave": "sine", "frequency": 100, "start": 0.9, "duration": 0.3,
         "envelope": {"attack": 0.01, "release": 0.01}}]})";
    // kText serves as a printf format whose one %s becomes the loop flag, so the two renders
    // differ in nothing else. Any other percent sign added to the text would have to be doubled,
    // and the filled text must stay under 512 bytes or it is cut short.
    auto render = [&](bool loop) {
        char text[512];
        std::snprintf(text, sizeof text, kText, loop ? "true" : "false");
        std::vector<std::string> problems;
        auto recipe = SoundRecipe::parse(text, "loop.json", problems);
        EXPECT_TRUE(recipe) << (problems.empty() ? "" : problems.front());
        return Synthesizer::render(recipe.value_or(SoundRecipe{}));
    };
    const auto looped = render(true);
    const auto cut = render(false);
    // One second in stereo. The note runs from 0.9 s to 1.2 s, yet the loop keeps its length: the
    // 0.2 s past the end are mixed into the start and do not extend the clip.
    ASSERT_EQ(looped.size(), 2u * AudioClip::kSampleRate);
    // 44100 / 5 * 2 = 17640 samples, the first 0.2 s of both channels.
    const std::vector<std::int16_t> head(looped.begin(), looped.begin() + AudioClip::kSampleRate / 5 * 2);
    EXPECT_GT(rms(head), 10000) << "the note's last 0.2 s sound at the loop's start";
    EXPECT_EQ(rms({cut.begin(), cut.begin() + AudioClip::kSampleRate / 5 * 2}), 0) << "not looped: cut off";
    // From the last frame back to the first is one ordinary step of the sine (at most 2 pi f / rate of full scale).
    EXPECT_LE(std::abs(looped[0] - looped[looped.size() - 2]), 450);
}

TEST(SynthesisTest, NotesNameTheirFrequencies) {
    // Equal temperament around A4 = 440 Hz: an octave halves or doubles, so A0 is 440 / 16 = 27.5,
    // and C#4 and Db4 are the same pitch. C-1 shows that the octave may be negative.
    struct Case {
        const char* note;
        float hz;
    } cases[] = {{"A4", 440}, {"C4", 261.63f}, {"C#4", 277.18f}, {"Db4", 277.18f}, {"Eb5", 622.25f}, {"A0", 27.5f},
                 {"C-1", 8.18f}};
    for (const Case& c : cases) EXPECT_NEAR(*noteFrequency(c.note), c.hz, 0.01) << c.note;
    // "A", "Ab" and "C#" have no octave, "4A" has it in front, "A44" has a digit too many and H is
    // not a note letter.
    for (const char* bad : {"H4", "A", "A44", "Ab", "4A", "", "C#"}) EXPECT_FALSE(noteFrequency(bad)) << bad;
}

TEST(SynthesisTest, BrokenRecipesAreReportedWithTheFileAndTheField) {
    // Each text breaks one rule, and its problem must name the file, the path to the field with
    // indexes from 0, and the reason. Pattern steps are counted from 1 instead. The recipe that is
    // too long sets its release to 0, so its length is exactly 28 + 5 = 33 s.
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"version": 1, "layers": [)", "bad.json: not valid JSON"},
        {R"([1, 2])", "bad.json: must hold a JSON object"},
        {R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 0.1}]})", "bad.json: version: missing"},
        {R"({"version": 2, "layers": []})", "bad.json: version: must be from 1 to 1"},
        {R"({"version": 1, "layers": []})", "bad.json: layers: a recipe needs at least one layer or track"},
        {R"({"version": 1, "layers": [{"wave": "sawtooth", "frequency": 440, "duration": 0.1}]})",
         "bad.json: layers[0].wave: must be one of sine, square, saw, triangle, noise"},
        {R"({"version": 1, "layers": [{"wave": "sine", "duration": 0.1}]})", "bad.json: layers[0].frequency: missing"},
        {R"({"version": 1, "layers": [{"wave": "noise"}]})", "bad.json: layers[0].duration: missing"},
        {R"({"version": 1, "layers": [{"wave": "sine", "frequency": "H4", "duration": 0.1}]})",
         "bad.json: layers[0].frequency: \"H4\" is not a note name"},
        {R"({"version": 1, "layers": [{"wave": "sine", "frequency": [440, -5], "duration": 0.1}]})",
         "bad.json: layers[0].frequency[1]: must be from 1 to 20000 (is -5)"},
        {R"({"version": 1, "layers": [{"wave": "noise", "duration": 0.1, "envelope": {"attack": "fast"}}]})",
         "bad.json: layers[0].envelope.attack: must be a number"},
        {R"({"version": 1, "layers": [{"wave": "noise", "duration": 0.1, "envelope": {"sustain": 2}}]})",
         "bad.json: layers[0].envelope.sustain: must be from 0 to 1 (is 2)"},
        {R"({"version": 1, "layers": [{"wave": "noise", "duration": 0.1, "volum": 0.5}]})",
         "bad.json: layers[0].volum: unknown field"},
        {R"({"version": 1, "layers": [{"wave": "noise", "duration": 0.1, "filters": [{"cutoff": 500}]}]})",
         "bad.json: layers[0].filters[0].type: missing"},
        {R"({"version": 1, "layers": [{"wave": "noise", "duration": 0.1, "repeat": {"count": 1.5}}]})",
         "bad.json: layers[0].repeat.count: must be a whole number"},
        {R"({"version": 1, "layers": [{"wave": "noise", "start": 28, "duration": 5, "envelope": {"release": 0}}]})",
         "bad.json: length: 33 s is longer than the 30 s a recipe may make"},
        {R"({"version": 1, "tracks": [{"instrument": {"wave": "sine"}, "pattern": "A4"}]})",
         "bad.json: tracks: need a \"tempo\""},
        {R"({"version": 1, "tempo": {"bpm": 120}, "tracks": [{"instrument": {"wave": "sine"}, "pattern": "A4 Q9"}]})",
         "bad.json: tracks[0].pattern: step 2: \"Q9\" is not a note, x, . or -"},
        {R"({"version": 1, "tempo": {"bpm": 120}, "tracks": [{"instrument": {"wave": "sine"}, "pattern": "- A4"}]})",
         "bad.json: tracks[0].pattern: step 1: \"-\" holds nothing"},
        {R"({"version": 1, "tempo": {"bpm": 120}, "tracks": [{"instrument": {"wave": "sine"}, "pattern": "x ."}]})",
         "bad.json: tracks[0].instrument.frequency: missing (the pattern has \"x\" hits)"},
        {R"({"version": 1, "tempo": {"bpm": 120}, "tracks": [
            {"instrument": {"wave": "sine"}, "pattern": "A4 . . ."},
            {"instrument": {"wave": "noise"}, "pattern": "x . x"}]})",
         "bad.json: tracks[1].pattern: 3 steps do not divide the longest track's 4"},
        {R"({"version": 1, "tempo": {"bpm": 120}, "tracks": [{"instrument": {"wave": "sine", "start": 1}, "pattern": "A4"}]})",
         "bad.json: tracks[0].instrument.start: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh capture for each case, so a message logged for one recipe cannot satisfy the
        // check of the next.
        LogCapture log;
        EXPECT_FALSE(AudioLibrary::synthesize(c.text, "bad.json"));
        EXPECT_TRUE(log.contains(c.problem)) << (log.errors().empty() ? "no error logged" : log.errors().front());
    }

    // Every problem of a recipe is reported, not only the first.
    std::vector<std::string> problems;
    // Calls the parser directly because it hands back the list of problems, whereas synthesize
    // writes them to the log. Here pan is out of range and duty has the wrong type.
    EXPECT_FALSE(SoundRecipe::parse(
        R"({"version": 1, "layers": [{"wave": "noise", "duration": 0.1, "pan": 3, "duty": "wide"}]})", "two.json",
        problems));
    // Stops the test on any other count, as the lines below index both entries.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "two.json: layers[0].pan: must be from -1 to 1 (is 3)");
    EXPECT_EQ(problems[1], "two.json: layers[0].duty: must be a number");
}

TEST(SynthesisTest, PreloadMakesEverySoundOfTheFolderAndSkipsTheBrokenOnes) {
    audiotest::TempDir dir("content");
    // TempDir creates only its own folder, so the subfolder that the library reads must be made
    // before the files.
    std::filesystem::create_directories(dir.path() / "sounds");
    std::ofstream(dir.path() / "sounds" / "beep.json")
        << R"({"version": 1, "layers": [{"wave": "square", "frequency": "A5", "duration": 0.05}]})";
    std::ofstream(dir.path() / "sounds" / "broken.json") << R"({"version": 1, "layers": [{"wave": "sine"}]})";
    // The content root is shared by the whole process, so it is kept here and put back at the end.
    const std::string previousRoot = Content::root();
    Content::setRoot(dir.path().string());
    // Drops clips made from the real content by earlier tests, so that what follows can only come
    // from the temporary folder.
    AudioLibrary::clear();

    LogCapture log;
    AudioLibrary::Report report = AudioLibrary::preloadAll();
    EXPECT_EQ(report.clips, 1);
    EXPECT_EQ(report.failed, 1);
    // The beep's duration is 0.05 s and it states no length, so the clip runs 0.01 s past the
    // duration.
    EXPECT_NEAR(report.audioSeconds, 0.06, 0.001);
    EXPECT_TRUE(log.contains((dir.path() / "sounds" / "broken.json").string() + ": layers[0].duration: missing"));
    EXPECT_TRUE(log.contains("audio: 1 sounds ready"));
    ASSERT_TRUE(AudioLibrary::get("beep"));
    EXPECT_EQ(AudioLibrary::get("beep"), AudioLibrary::get("beep")) << "made once, then shared";

    // Emptied so that the next check sees only what get itself logs, and not the error from the
    // preload.
    log.clear();
    EXPECT_FALSE(AudioLibrary::get("broken"));
    EXPECT_EQ(log.errors().size(), 0u) << "a broken sound is reported once";
    // Followed as a path this would reach beep.json, which exists, so the refusal is about the
    // form of the name and not about an absent file.
    EXPECT_FALSE(AudioLibrary::get("../sounds/beep"));
    EXPECT_TRUE(log.contains("is not a sound name"));
    EXPECT_FALSE(AudioLibrary::get("missing"));
    EXPECT_TRUE(log.contains("audio: no sound missing"));

    Content::setRoot(previousRoot);
    // Without this, later tests could still be given sounds from the folder that is about to be
    // deleted.
    AudioLibrary::clear();
}

} // namespace

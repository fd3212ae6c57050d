/*
 * Runs the built game as a child process with various flags and judges it by its exit code, its
 * captured output and the files it leaves behind. Commands that check a message on stderr merge it
 * into the captured output with 2>&1, and others discard it. Tests that need files give each run a
 * folder of its own under the temporary directory and delete it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "game/persistence/SaveData.h"
#include "support/RunProcess.h"

using testsupport::runProcess;

namespace {

const std::string kBinary = RAGFALL_BINARY;

// The returned path does not exist yet: a run given this folder has to create it, and a test that
// writes into it first must create it itself. The process id keeps parallel test runs apart.
std::filesystem::path freshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("ragfall-app-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(AppTest, HelpVersionAndBadFlags) {
    auto help = runProcess(kBinary + " --help");
    EXPECT_EQ(help.exitCode, 0);
    // Streaming the flag into the failure message shows which one the help text lacks.
    for (const char* flag : {"--headless", "--frames", "--frame-dt", "--script", "--data-dir", "--seed", "--dev",
                             "--renderer"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;

    auto version = runProcess(kBinary + " --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find("ragfall "), std::string::npos);

    // These refusals are judged by a nonzero exit code alone; the wording is left open.
    EXPECT_NE(runProcess(kBinary + " --frames -3 2>/dev/null").exitCode, 0);
    EXPECT_NE(runProcess(kBinary + " --no-such-flag 2>/dev/null").exitCode, 0);
    EXPECT_NE(runProcess(kBinary + " --headless --frames 1 --renderer opengl 2>/dev/null").exitCode, 0);
    // The unknown scene gets its own data folder, so whatever the run writes before failing is
    // removed with it.
    auto dir = freshDir("badscene");
    EXPECT_NE(runProcess(kBinary + " --headless --frames 1 --scene Nowhere --data-dir " + dir.string() +
                         " 2>/dev/null")
                  .exitCode,
              0);
    std::filesystem::remove_all(dir);
}

TEST(AppTest, TestProcessesRunWithAScratchHomeAndDataFolder) {
    // A run that forgets --data-dir must land in the build tree, never in the player's folder.
    const std::string home = RAGFALL_TEST_HOME;
    // The child process inherits this environment, so the values seen here also decide where its
    // default data folder lies.
    const char* envHome = std::getenv("HOME");
    const char* envData = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(envHome, nullptr);
    ASSERT_NE(envData, nullptr);
    ASSERT_EQ(std::string(envHome), home) << "the test support sets the scratch folders before main";
    // rfind from position 0 can match only at the start, which makes this a prefix test: with home
    // "/b/home", "/b/home/data" passes and "/x/b/home" does not.
    ASSERT_EQ(std::string(envData).rfind(home, 0), 0u) << envData;
    auto r = runProcess(kBinary + " --headless --frames 2 2>/dev/null");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(envData) / "ragfall" / "settings.sqlite"));
}

TEST(AppTest, NumbersThatPassARangeCheckOnlyByBeingNanOrWrappingAreRefusedByName) {
    struct Case {
        const char* args;
        const char* flag;
    };
    // Comparisons with NaN are false, so a check written as "reject if below the minimum" lets it
    // through. As an unsigned 64-bit number, -1 wraps to 18446744073709551615, and
    // 18446744073709551616 is one more than the type can hold. "12x" starts with a valid number
    // but has text left over.
    for (const Case& c : {Case{"--headless --frame-dt nan --frames 5", "--frame-dt"},
                          Case{"--headless --frame-dt inf --frames 5", "--frame-dt"},
                          Case{"--map 0 --charge nan", "--charge"},
                          Case{"--map 0 --charge -nan", "--charge"},
                          Case{"--headless --frames 1 --seed -1", "--seed"},
                          Case{"--headless --frames 1 --seed 18446744073709551616", "--seed"},
                          Case{"--headless --frames 1 --seed 12x", "--seed"}}) {
        auto r = runProcess(kBinary + " " + c.args + " 2>&1");
        EXPECT_NE(r.exitCode, 0) << c.args;
        // The message has to give the flag followed by the quoted value, as in "--seed: '", so
        // that a refusal for some other reason does not pass.
        EXPECT_NE(r.out.find(std::string(c.flag) + ": '"), std::string::npos) << c.args << "\n" << r.out;
    }
    // The largest unsigned 64-bit value is still accepted, which pins the limit exactly between
    // this seed and the refused one above it.
    EXPECT_EQ(runProcess(kBinary + " --headless --frames 1 --seed 18446744073709551615 2>/dev/null").exitCode, 0);
}

TEST(AppTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    auto dir = freshDir("badshot");
    // The missing parent folder makes the PNG impossible to write, although the data folder itself
    // is usable.
    auto r = runProcess(kBinary + " --headless --frames 3 --data-dir " + dir.string() +
                        " --screenshot " + (dir / "no-such-folder" / "x.png").string() + " 2>&1");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("cannot write the file"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

TEST(AppTest, NoDisplayIsAFailedWindowNotAnInvisibleGame) {
    // SDL falls back to its offscreen driver when nothing is asked for and no display exists.
    auto dir = freshDir("nodisplay");
    // Dropping SDL_VIDEODRIVER matters as much as dropping the displays, since a driver named
    // there would give the run a window. Audio stays on the dummy driver, so a missing sound
    // device cannot be what fails the run.
    auto r = runProcess("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " + kBinary +
                        " --frames 3 --data-dir " + dir.string() + " 2>&1");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("no window could be opened"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

TEST(AppTest, HeadlessRunCreatesTheDataFolderAndWritesTheScreenshot) {
    auto dir = freshDir("data");
    auto shot = dir / "last.png";
    // Neither dir nor nested exists at this point, so the run has to create both levels, and the
    // screenshot relies on dir being there by the time it is written.
    auto r = runProcess(kBinary + " --headless --frames 30 --data-dir " + (dir / "nested").string() +
                        " --screenshot " + shot.string());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_GT(std::filesystem::file_size(shot), 0u) << "the last frame is written as PNG";
    EXPECT_TRUE(std::filesystem::exists(dir / "nested" / "settings.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(dir / "nested" / "ragfall.log"));
    std::filesystem::remove_all(dir);
}

TEST(AppTest, AWindowRunPresentsAsAskedAndStillTakesAScreenshot) {
    // The tests' dummy video driver: a window with a surface and no GPU.
    auto dir = freshDir("window");
    // Both choices must end at the window surface: with no GPU behind the dummy driver, asking for
    // one has to fall back instead of failing.
    for (const char* choice : {"software", "gpu"}) {
        SCOPED_TRACE(choice);
        auto shot = dir / (std::string(choice) + ".png");
        auto r = runProcess(kBinary + " --frames 5 --renderer " + choice + " --data-dir " + dir.string() +
                            " --screenshot " + shot.string() + " 2>&1");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find("presented through the window surface"), std::string::npos) << r.out;
        EXPECT_GT(std::filesystem::file_size(shot), 0u);
    }
    std::filesystem::remove_all(dir);
}

TEST(AppTest, ScriptedQuitEndsAHeadlessRunAndABrokenScriptIsRefused) {
    auto dir = freshDir("script");
    std::filesystem::create_directories(dir);
    // Puts the text into a file in the test folder and returns its path, ready for the command
    // line.
    auto write = [&](const char* name, const char* text) {
        auto path = dir / name;
        FILE* f = fopen(path.c_str(), "w");
        fputs(text, f);
        fclose(f);
        return path.string();
    };
    std::string quit = write("quit.json", R"({"version": 1, "events": [{"at": 0.5, "type": "quit"}]})");
    // The time is a string where a number belongs, and the event has no type.
    std::string broken = write("broken.json", R"({"version": 1, "events": [{"at": "soon"}]})");
    // The huge frame count is only a ceiling; if the quit event were ignored, the run would go on
    // far too long to be missed.
    auto r = runProcess(kBinary + " --headless --frames 100000000 --data-dir " + dir.string() + " --script " + quit);
    EXPECT_EQ(r.exitCode, 0) << "a quit at 0.5 s ends the run long before 100 million frames";

    auto bad = runProcess(kBinary + " --headless --frames 10 --data-dir " + dir.string() + " --script " + broken +
                          " 2>&1");
    EXPECT_NE(bad.exitCode, 0);
    // The refusal must name the script, so a failure with another cause does not count.
    EXPECT_NE(bad.out.find("broken.json"), std::string::npos) << bad.out;
    std::filesystem::remove_all(dir);
}

TEST(AppTest, EveryStartIsCountedInTheSavedRecordWithTheSwitchesOn) {
    auto dir = freshDir("sessions");
    // All three starts share one data folder, so each must read the count saved by the one before
    // it: 1, 2, then 3.
    for (int start = 0; start < 3; ++start)
        ASSERT_EQ(runProcess(kBinary + " --headless --frames 3 --data-dir " + dir.string() + " 2>/dev/null").exitCode, 0);
    {
        // The store is opened after the last child has exited, and its scope closes it again
        // before the folder is deleted.
        engine::SettingsStore store(dir / "settings.sqlite");
        SaveData saved = SaveData::parse(store.GetString("savedata"));
        EXPECT_EQ(saved.session, 3);
        EXPECT_TRUE(saved.onVibra);
        EXPECT_TRUE(saved.showBlood);
    }
    std::filesystem::remove_all(dir);
}

TEST(AppTest, SdlIsLoadedOnlyByRunsThatDrawOrSound) {
    // The dynamic loader names every library it maps (LD_DEBUG=files): SDL and the fifty
    // libraries it brings stay out of runs that open no window, no sound device and draw nothing.
    auto dir = freshDir("sdl");
    // SDL_AUDIODRIVER is removed because a named driver makes even a headless run open sound,
    // which would load SDL in every case.
    const std::string run = "env -u SDL_AUDIODRIVER LD_DEBUG=files " + kBinary + " --headless --data-dir " + dir.string();
    struct Case {
        const char* what;
        std::string flags;
        bool loadsSdl;
    };
    // The screenshot case is the counterpart that must load SDL; it shows that the search below
    // can find the library at all.
    const Case cases[] = {
        {"the loading screen", " --frames 5", false},
        {"the menu", " --scene Menu --frames 30", false},
        {"an autoplayed attempt", " --map 0 --pose 0 --charge 1", false},
        {"a screenshot", " --frames 5 --screenshot " + (dir / "shot.png").string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The loader's listing goes to stderr, so this order of redirections captures it and
        // throws the game's own stdout away.
        auto r = runProcess(run + c.flags + " 2>&1 >/dev/null");
        EXPECT_EQ(r.exitCode, 0);
        // Guards the next check: if the listing were empty, SDL would seem to be absent without
        // any proof.
        EXPECT_NE(r.out.find("libsqlite3"), std::string::npos) << "LD_DEBUG lists the libraries";
        // Comparing two booleans lets one line demand the library's presence or its absence,
        // depending on the case.
        EXPECT_EQ(r.out.find("libSDL2-2.0.so.0") != std::string::npos, c.loadsSdl);
    }
    std::filesystem::remove_all(dir);
}

TEST(AppTest, HeadlessRunsOpenNoSoundDeviceUnlessADriverIsNamed) {
    auto quiet = runProcess("env -u SDL_AUDIODRIVER " + kBinary + " --headless --frames 5 2>&1");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_NE(quiet.out.find("audio: off (headless"), std::string::npos) << quiet.out;
    // The first check looks for the notice that sound is off; this one makes sure that no opened
    // driver was reported as well.
    EXPECT_EQ(quiet.out.find(" driver, 44100 Hz"), std::string::npos) << "no device was opened";

    // Named, the driver opens: the disk driver records what a player would hear before the launch.
    auto dir = freshDir("record");
    std::filesystem::create_directories(dir);
    const auto raw = dir / "out.raw";
    // --realtime paces the frames, so 60 of them last about a second and the driver has time to
    // record; unpaced, they could be over almost at once.
    auto recorded = runProcess("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw.string() + " " + kBinary +
                               " --headless --realtime --scene TEST --frames 60 2>&1");
    EXPECT_EQ(recorded.exitCode, 0);
    EXPECT_NE(recorded.out.find("audio: disk driver"), std::string::npos) << recorded.out;
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each sample takes two bytes, and the division drops an odd byte at the end. Copying the
    // bytes into a vector of the right type avoids reading the char buffer through a mismatched
    // pointer.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    // The bound works out as 22050 * 2 = 44100 samples, half a second if there are two channels,
    // which leaves room for a slow start of the device. Length alone would also accept silence, so
    // at least one sample must differ from zero.
    EXPECT_GT(samples.size(), 44100u / 2 * 2) << "a paced second of frames records about that much sound";
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; }))
        << "the music loop plays before the launch";
    std::filesystem::remove_all(dir);
}

} // namespace

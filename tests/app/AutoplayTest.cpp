/*
 * Checks unattended play from two sides. Some tests start the game binary headless as a child
 * process and judge it by its exit code, its JSON lines on stdout and its messages on stderr. The
 * others drive AttemptSession and Autoplay in this process, calling session.frame() and then
 * afterFrame() on its world until that returns false or a frame limit is reached. Both ways rely
 * on a fixed seed, so attempts can be compared as text once their wall time is cut out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "support/AdsFixture.h"
#include "support/RunProcess.h"

using testsupport::runProcess;

namespace {

// RAGFALL_BINARY is a macro the build has to define. It must expand to something a std::string can
// be built from, since command lines are made by appending options to it.
const std::string kBinary = RAGFALL_BINARY;

// Splits at newlines, which are dropped: "a\nb\n" gives two entries and empty text gives none. A
// blank line in the middle still counts as an entry, so the size checks also notice stray output.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Wall time differs between two runs of the same attempt, so it has to go before lines are
// compared. The key goes with its number but the comma before it stays, so the result is for
// comparing as text and not for parsing. A line without the key comes back unchanged.
std::string withoutWallTime(const std::string& line) {
    return std::regex_replace(line, std::regex(R"("wallSeconds": [0-9.eE+-]+)"), "");
}

TEST(AutoplayTest, OneJsonLinePerAttemptAndNothingElseOnStdout) {
    auto r = runProcess(kBinary + " --headless --map 0 --pose 0 --charge 1 --attempts 2 --seed 5 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 2u) << r.out;
    // The order matters as well as the names: ordered_json keeps the keys as they were written and
    // the vectors are compared element by element. An extra key, such as the "reset" of an attempt
    // that scored nothing, would fail here too.
    const std::vector<std::string> keys{"map", "pose", "charge", "damage", "airTime", "flips", "bones",
                                        "vehicleBreaks", "total", "coins", "levelPoints", "coinBalance",
                                        "gameSeconds", "wallSeconds"};
    for (const std::string& line : out) {
        // With exceptions switched off, bad text gives a discarded value instead of a throw, so
        // the next check fails with the offending line in its message.
        auto j = nlohmann::ordered_json::parse(line, nullptr, false);
        ASSERT_TRUE(j.is_object()) << line;
        std::vector<std::string> seen;
        for (const auto& [key, value] : j.items()) {
            seen.push_back(key);
            EXPECT_TRUE(value.is_number()) << key;
        }
        EXPECT_EQ(seen, keys) << line;
        EXPECT_EQ(j["map"], 0);
        EXPECT_EQ(j["charge"], 1);
        EXPECT_GT(j["damage"].get<int>(), 0) << "a full charge down the stairs always hurts";
        EXPECT_GE(j["total"].get<int>(), j["damage"].get<int>());
        EXPECT_GT(j["gameSeconds"].get<double>(), 3.4) << "an attempt ends after 3.4 s of rest at least";
        EXPECT_GT(j["wallSeconds"].get<double>(), 0);
    }
}

// Runs one command twice in separate processes, so nothing held in memory by the first run can
// help the second one agree with it.
TEST(AutoplayTest, SameInputsAndSeedGiveTheSameAttempts) {
    const std::string run = kBinary + " --headless --map 1 --pose 2 --charge 0.5 --attempts 2 --seed 11 2>/dev/null";
    auto a = runProcess(run), b = runProcess(run);
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    auto la = lines(a.out), lb = lines(b.out);
    ASSERT_EQ(la.size(), 2u) << a.out;
    // Has to stop the test on a mismatch, because the loop below indexes both vectors with the
    // size of the first.
    ASSERT_EQ(la.size(), lb.size());
    for (std::size_t i = 0; i < la.size(); ++i) EXPECT_EQ(withoutWallTime(la[i]), withoutWallTime(lb[i]));
}

TEST(AutoplayTest, ARunThatNeverDrawsPlaysTheAttemptsOfOneThatDraws) {
    // Plays two attempts in process and returns their lines. The checks inside are EXPECT and not
    // ASSERT, because a fatal assertion returns without a value and this lambda returns a vector.
    auto play = [](bool neverDrawn) {
        AttemptSession::Options options{2, 5};
        options.neverDrawn = neverDrawn;
        AttemptSession session(options);
        EXPECT_TRUE(session.ok());
        EXPECT_EQ(session.startDrawing(), !neverDrawn) << "a session opened never to draw cannot start";
        Autoplay autoplay(AutoplaySettings{2, 3, 1.0f, 2});
        // The limit keeps a stuck run from looping for ever; such a run then shows up as fewer
        // than two results.
        for (int i = 0; i < 20000; ++i) {
            session.frame();
            if (!autoplay.afterFrame(session.world())) break;
        }
        std::vector<std::string> out;
        for (const AttemptResult& r : autoplay.results()) out.push_back(withoutWallTime(toJsonLine(r)));
        return out;
    };
    // The drawn session is finished and destroyed before the undrawn one is opened, so the two
    // never overlap.
    const auto drawn = play(false), undrawn = play(true);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn, undrawn);
}

TEST(AutoplayTest, AZeroChargeLaunchThatScoresNothingResetsAndRetries) {
    // The lying pose released at an empty bar barely moves: no damage, so the attempt resets.
    auto r = runProcess(kBinary + " --headless --map 0 --pose 5 --charge 0 --attempts 2 --seed 2 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 2u) << r.out;
    for (const std::string& line : out) {
        auto j = nlohmann::json::parse(line);
        // The default of false makes a line without the key fail, so the reset has to be reported
        // and not just implied by the zeros below.
        EXPECT_EQ(j.value("reset", false), true) << line;
        EXPECT_EQ(j["damage"], 0);
        EXPECT_EQ(j["total"], 0);
    }
}

// Seed, map and pose are equal, so only the charge separates the two runs. Each output is parsed
// whole, which works only if it holds exactly one JSON value; anything else throws and fails the
// test.
TEST(AutoplayTest, ChargeSetsTheLaunchStrength) {
    auto gentle = runProcess(kBinary + " --headless --map 0 --pose 0 --charge 0.25 --seed 4 2>/dev/null");
    auto full = runProcess(kBinary + " --headless --map 0 --pose 0 --charge 1 --seed 4 2>/dev/null");
    auto g = nlohmann::json::parse(gentle.out), f = nlohmann::json::parse(full.out);
    EXPECT_LT(g["damage"].get<int>() + g["total"].get<int>(), f["damage"].get<int>() + f["total"].get<int>());
}

TEST(AutoplayTest, ScreenshotSavesTheLastFrame) {
    // The process id keeps test processes running at the same time from sharing a file. A leftover
    // with the same name is removed first, so it can't pass for a new screenshot.
    auto path = std::filesystem::temp_directory_path() / ("ragfall-autoplay-" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(path);
    auto r = runProcess(kBinary + " --headless --map 2 --pose 1 --charge 0.75 --seed 3 --screenshot " + path.string() +
                        " 2>/dev/null");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(lines(r.out).size(), 1u) << r.out;
    std::ifstream png(path, std::ios::binary);
    // Zeroed so that a missing file leaves no "PNG" to find. In a real one the first byte is not a
    // letter and bytes 1 to 3 spell the name.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(path);
}

TEST(AutoplayTest, AFrozenClockEndsEachPhaseWithATimeoutInsteadOfHanging) {
    // A time scale of 0 stops game time: neither the bar nor the body moves again.
    struct Case {
        const char* phase;
        bool freezeInFlight;
    };
    for (const Case& c : {Case{"charging", false}, Case{"the flight", true}}) {
        SCOPED_TRACE(c.phase);
        AttemptSession session(AttemptSession::Options{0, 3});
        ASSERT_TRUE(session.ok());
        Autoplay play(AutoplaySettings{0, 0, 1.0f, 1});
        long frames = 0;
        // This limit only guards the test itself. The loop is meant to end through afterFrame()
        // returning false, which the check on the frame count below confirms.
        for (; frames < 1'000'000; ++frames) {
            session.frame();
            // The first case freezes from the first frame on, so the bar never fills. The second
            // waits until a body is in flight, so that charging can finish normally and the
            // timeout hits the later phase.
            if (!c.freezeInFlight || play.flying()) engine::Time::setTimeScale(0);
            if (!play.afterFrame(session.world())) break;
        }
        EXPECT_LT(frames, 1'000'000);
        EXPECT_TRUE(play.failed());
        EXPECT_NE(play.error().find(std::string(c.phase) + " did not end within"), std::string::npos) << play.error();
        // A phase that timed out still leaves a result, marked as such both in the struct and in
        // its JSON line.
        ASSERT_EQ(play.results().size(), 1u);
        EXPECT_TRUE(play.results()[0].timedOut);
        EXPECT_NE(toJsonLine(play.results()[0]).find(R"("timeout": true)"), std::string::npos);
    }
    // The time scale is global, so it is put back for tests that run later in the same process.
    engine::Time::setTimeScale(1);
}

TEST(AutoplayTest, BadRequestsStopWithAnError) {
    // The order of the redirections counts: stderr is first pointed at the captured output and
    // only then is stdout thrown away. The other way round both would be lost.
    auto noPose = runProcess(kBinary + " --headless --map 0 --pose 40 --seed 1 2>&1 >/dev/null");
    EXPECT_EQ(noPose.exitCode, 2);
    EXPECT_NE(noPose.out.find("no pose 40"), std::string::npos) << noPose.out;
    EXPECT_NE(runProcess(kBinary + " --headless --map 0 --charge 1.5 2>/dev/null").exitCode, 0);
    EXPECT_NE(runProcess(kBinary + " --headless --pose 1 2>/dev/null").exitCode, 0) << "--pose needs --map";
}

TEST(AutoplayTest, AVehicleRideCountsItsBrokenPartsAndUnknownVehiclesAreRefused) {
    // By name and by index; the stairs break at least one part of a full-speed ride.
    for (const std::string vehicle : {"ShoppingCart", "1"}) {
        SCOPED_TRACE(vehicle);
        auto r = runProcess(kBinary + " --headless --map 2 --vehicle " + vehicle + " --charge 1 --seed 3 2>/dev/null");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        auto j = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(j.is_object()) << r.out;
        EXPECT_GE(j["vehicleBreaks"].get<int>(), 1);
    }
    auto unknown = runProcess(kBinary + " --headless --map 0 --vehicle Tank --seed 1 2>&1 >/dev/null");
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.out.find("no vehicle \"Tank\""), std::string::npos) << unknown.out;
    EXPECT_NE(runProcess(kBinary + " --headless --vehicle 0 2>/dev/null").exitCode, 0) << "--vehicle needs --map";
}

TEST(AutoplayTest, CrouchingRidersOnTheFirstMapScore) {
    // Shopping cart: off the seat line the rider is still in the basket, and its knocks against
    // the basket and the stairs count. Rocket board: the board no longer rears up under a full
    // charge and lays the rider softly on the top step. Either way the attempt ended with nothing
    // and reset.
    for (const char* vehicle : {"ShoppingCart", "RocketBoard"}) {
        SCOPED_TRACE(vehicle);
        auto r = runProcess(kBinary + " --headless --map 0 --vehicle " + vehicle + " --pose 1 --charge 1 --seed 1 2>/dev/null");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        // Parsed without exceptions, so output that isn't JSON is shown by the check below.
        auto j = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(j.is_object()) << r.out;
        EXPECT_GT(j["damage"].get<int>(), 0) << r.out;
        EXPECT_GT(j["total"].get<int>(), 0) << r.out;
    }
}

} // namespace

namespace {

TEST(AutoplayTest, TwentyAttemptsRunUnattendedClosingWhatEachEndBringsUp) {
    auto r = runProcess(kBinary + " --headless --map 0 --pose 0 --charge 1 --attempts 20 --seed 7 2>&1 >/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::vector<std::string> closed;
    // Keeps only the panel's name: the marker "autoplay: closed " is 17 characters long, and the
    // rest of the line follows it.
    for (const std::string& line : lines(r.out))
        if (auto at = line.find("autoplay: closed "); at != std::string::npos) closed.push_back(line.substr(at + 17));
    // A fresh store has maps 1 and 2 locked: the offer follows every third end; the seventh end
    // asks for a rating.
    const std::vector<std::string> expected{"PanelTryMap", "PanelTryMap", "PanelRate",  "PanelTryMap",
                                            "PanelTryMap", "PanelTryMap", "PanelTryMap"};
    // Twenty ends give offers at 3, 6, 9, 12, 15 and 18, and the rating at 7 falls between the
    // second and third of them: seven panels, with PanelRate in third place. The comparison covers
    // order and count.
    EXPECT_EQ(closed, expected) << r.out;
}

} // namespace

namespace {

TEST(AutoplayTest, ALineComesOnceTheEndsGiftIsTakenAndItsBalanceIsTheStoredOne) {
    // The second attempt on this level picks up its gift box, and the run ends on its end screen.
    testsupport::TempFolder folder;
    // A data folder of its own gives the run a fresh store and lets the test open that store
    // afterwards.
    auto r = runProcess(kBinary + " --headless --map 2 --pose 1 --charge 1 --attempts 2 --seed 7 --data-dir " +
                        folder.path.string() + " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 2u) << r.out;
    auto first = nlohmann::json::parse(out[0]), last = nlohmann::json::parse(out[1]);
    constexpr int kGift = 500;
    // The balance after the first attempt is the starting point. If the last attempt earned 120
    // coins, the balance must have grown by at least 620; without the gift it would fall short by
    // 500.
    EXPECT_GE(last["coinBalance"].get<int>() - first["coinBalance"].get<int>(), last["coins"].get<int>() + kGift)
        << "the final attempt's gift is taken before its line is written";
    // Opened only after the game process has ended, so it reads what was really written to the
    // file.
    engine::SettingsStore stored(folder.path / "settings.sqlite");
    EXPECT_EQ(stored.GetInt("COIN"), last["coinBalance"].get<int>());
}

} // namespace

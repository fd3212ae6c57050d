/*
 * Checks ads and the events they cause from two sides: by running the game binary and comparing
 * its output, and inside this process with a ScriptedAdNetwork and an AttemptSession. The
 * in-process tests install their services globally before the session is built, and reset them
 * only after the session's scope has closed. Events are judged by reading the events file back
 * line by line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/AttemptSession.h"
#include "game/persistence/DataParam.h"
#include "engine/input/InputSystem.h"
#include "game/persistence/Datacontroller.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/ragdoll/PlayerMovement.h"
#include "services/Services.h"
#include "services/ads/ScriptedAdNetwork.h"
#include "services/analytics/LocalEventService.h"
#include "support/RunProcess.h"

using services::AdFormat;
using testsupport::runProcess;

namespace {

const std::string kBinary = RAGFALL_BINARY;

// Wall time differs from run to run, so it is cut out together with its leading comma: {"a": 1,
// "wallSeconds": 0.52} becomes {"a": 1}. The field must not come first in the object, or the
// pattern misses it.
std::string withoutWallTime(const std::string& text) {
    return std::regex_replace(text, std::regex(R"(, "wallSeconds": [0-9.eE+-]+)"), "");
}

// The process id keeps simultaneous test runs apart. Leftovers are deleted first because the
// events file is opened for appending, and old lines would be counted with the new ones.
std::filesystem::path tempFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("ragfall-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(AdsRunTest, AutoplayEndsWithTheSameLinesWhateverTheAdNetwork) {
    // Without a data folder analytics is off, so the interval is 0 and every retry shows an
    // interstitial: the headless ads must close themselves and leave the simulation untouched.
    const std::string run = kBinary + " --headless --map 1 --pose 2 --charge 1 --attempts 3 --seed 9";
    auto off = runProcess(run + " --ads off 2>/dev/null");
    // The redirections apply from left to right: stderr goes to the pipe, then stdout is dropped,
    // so grep counts log lines. A second run adds its result lines, and the combined output is a
    // count followed by JSON.
    auto local = runProcess(run + " 2>&1 >/dev/null | grep -c 'showing interstitial'; " + run + " 2>/dev/null");
    auto scripted = runProcess(run + " --ads scripted 2>/dev/null");
    ASSERT_EQ(off.exitCode, 0);
    std::istringstream localOut(local.out);
    int interstitials = 0;
    localOut >> interstitials;
    // Three attempts contain two retries.
    EXPECT_EQ(interstitials, 2) << "one per retry";
    std::string localLines((std::istreambuf_iterator<char>(localOut)), {});
    // Reading the number leaves its newline in the stream, so everything before the first brace is
    // dropped to compare only the result lines.
    localLines.erase(0, localLines.find('{'));
    EXPECT_EQ(withoutWallTime(localLines), withoutWallTime(off.out));
    EXPECT_EQ(withoutWallTime(scripted.out), withoutWallTime(off.out));
    // Each attempt prints one line. Without this check, empty outputs would also compare as equal.
    EXPECT_EQ(std::count(off.out.begin(), off.out.end(), '\n'), 3);
}

TEST(AdsRunTest, PlayedSessionLeavesItsEventsInTheDataFolder) {
    auto dir = tempFolder("events-run");
    auto r = runProcess(kBinary + " --headless --map 0 --pose 0 --charge 1 --attempts 2 --seed 3 --data-dir " +
                        dir.string() + " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0);
    std::ifstream in(dir / "events.jsonl");
    std::vector<std::string> names;
    // A line that is not valid JSON makes parse throw, which fails the test as well.
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
    auto has = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    const std::string version = std::string("ver") + RAGFALL_VERSION;
    EXPECT_TRUE(has(version + "_play_level_event"));
    EXPECT_TRUE(has(version + "_replay_level_event"));
    EXPECT_TRUE(has("af_inters_api_called"));
    EXPECT_TRUE(has("af_rewarded_api_called"));
    std::filesystem::remove_all(dir);
}

TEST(AdsRunTest, RetryAsksForTheResetInterstitialThroughTheRuleAndAKeyResetDoesNot) {
    auto dir = tempFolder("retry-inter");
    auto net = std::make_shared<services::ScriptedAdNetwork>();
    net->autoFinish = true;
    services::Services::useAds(net);
    auto events = std::make_shared<services::LocalEventService>(dir / "events.jsonl", services::CollectorOptions{});
    services::Services::useEvents(events, events);
    {
        AttemptSession session({});
        ASSERT_TRUE(session.ok());
        // The control and a loaded interstitial are expected only after these frames.
        for (int i = 0; i < 10; ++i) session.frame();
        PlayerControlManager* control = PlayerControlManager::Instance.get();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(net->isReady(AdFormat::Interstitial));
        // With no delay between ads, elapsed time cannot be what holds the interstitial back, so
        // the two resets below differ only in their argument.
        DataParam::timeDelayShowAds = 0;
        control->click_Reset(false);
        EXPECT_EQ(net->showCount(AdFormat::Interstitial), 0);
        control->click_Reset(true);
        EXPECT_EQ(net->showCount(AdFormat::Interstitial), 1);
        session.frame();
    }
    services::Services::reset();
    std::ifstream in(dir / "events.jsonl");
    int replays = 0, placements = 0;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        // The comparison adds 0 or 1. Only the ending is matched, since the event name starts with
        // the game version.
        replays += j["name"].get<std::string>().ends_with("_replay_level_event");
        // The parameter is looked up only once the name matches, as other events need not carry
        // it.
        placements += j["name"] == "inter_show_all_game" && j["params"]["inter_show_all_game_para"] == "click_reset";
    }
    EXPECT_EQ(replays, 2) << "both resets send the replay event";
    EXPECT_EQ(placements, 1);
    std::filesystem::remove_all(dir);
}

TEST(AdsRunTest, KeysDoNotActUnderAFullScreenAd) {
    auto net = std::make_shared<services::ScriptedAdNetwork>();
    services::Services::useAds(net);
    {
        AttemptSession session({});
        ASSERT_TRUE(session.ok());
        for (int i = 0; i < 10; ++i) session.frame();
        PlayerControlManager* control = PlayerControlManager::Instance.get();
        ASSERT_NE(control, nullptr);
        // Taken before the keys are pressed, so the check further down tells whether this same
        // body survived R.
        engine::Ref<PlayerMovement> body = control->playerMovement;
        DataParam::timeDelayShowAds = 0;
        Datacontroller::instance->ShowInter("click_reset");
        // The test leaves autoFinish alone and relies on the ad staying up until closeAd; without
        // an ad on screen the key checks would prove nothing.
        ASSERT_TRUE(net->fullScreenShowing());
        auto& input = session.world().system<engine::InputSystem>();
        for (engine::Key key : {engine::Key::Space, engine::Key::R}) {
            // Press and release get a frame each, so the game has a chance to react to both.
            input.pushKey(key, true);
            session.frame();
            EXPECT_FALSE(control->pressing);
            input.pushKey(key, false);
            session.frame();
        }
        EXPECT_TRUE(body) << "R did not rebuild the body under the ad";
        EXPECT_FALSE(BadLogic::playing);
        net->closeAd();
        // The same key that was ignored under the ad now has to act, which shows that the ad was
        // what blocked it.
        input.pushKey(engine::Key::Space, true);
        session.frame();
        EXPECT_TRUE(control->pressing) << "the keys work again once the ad is gone";
    }
    services::Services::reset();
}

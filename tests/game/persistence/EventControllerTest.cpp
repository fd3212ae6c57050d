/*
 * Sends the game's events through EventController into local files and checks what is written,
 * then checks which ad interval it takes from a remote configuration. Events go to one of two
 * services, analytics or attribution, and each recorded line names its source. The services are
 * static and have to be installed before the controller is spawned, since it picks them up when it
 * starts. The interval ends up in DataParam::timeDelayShowAds, either fetched or from the
 * controller's built-in defaults.
 */
#include <gtest/gtest.h>

#include "TestHttpServer.h"
#include "engine/log/Debug.h"
#include "game/levels/LevelTable.h"
#include "game/persistence/DataParam.h"
#include "support/AdsFixture.h"

using nlohmann::json;
using testsupport::spawn;
using testsupport::TempFolder;

namespace {

// Gives each test its own world and scratch folder, with install() to connect the services to
// them.
class EventControllerTest : public ::testing::Test {
protected:
    // One service takes both roles, so analytics and attribution events end up in a single file in
    // the order they were sent. The controller is spawned last because it needs the services and
    // its defaults when it starts.
    void install(std::filesystem::path eventsFile, std::string configUrl = {}) {
        auto sink = std::make_shared<services::LocalEventService>(eventsFile, services::CollectorOptions{});
        services::Services::useEvents(sink, sink);
        services::Services::useRemoteConfig(std::make_shared<services::HttpRemoteConfig>(
            services::RemoteConfigOptions{std::move(configUrl), std::chrono::milliseconds(400), 64 * 1024}));
        spawn<EventController>(*w.world, [](EventController& e) {
            e.remoteDefault = {{"time_show_inter", "30"}, {"other", "x"}};
        });
    }
    testsupport::ServiceWorld w;
    TempFolder folder;
};

} // namespace

// The names are what reports are grouped by, so they are compared letter by letter, odd spellings
// included. Play, replay and the all-game totals carry the table's version in front, as in
// "ver1.2_play_level_event", while the unlock and attribution events do not.
TEST_F(EventControllerTest, EventsLandInTheFileWithTheirExactNamesAndParameters) {
    install(folder.path / "events.jsonl");
    LevelTable::createLevel.version = "ver1.2";
    EventController::PLAY_LEVEL_EVENT(7);
    EventController::REPLAY_LEVEL_EVENT(100);
    EventController::UNLOCK_LEVEL("SIMPLESTAIRS");
    EventController::UNLOCK_VEHICLE("SHOPCART");
    EventController::UNLOCK_CHACTER("SOLDIER");
    EventController::INTER_SHOW("click_reset");
    EventController::SUM_INTER_ALL_GAME();
    EventController::SUM_VIDEO_SHOW_NAME("claimreward");
    EventController::AF_INTERS_AD_ELIGIBLE();
    EventController::SHOW_INTER_APPFLYER(5);
    struct Line {
        const char* source;
        const char* name;
        json params;
    };
    // Listed in the order of the calls above, since lines are matched by position. Attribution
    // events repeat their own name as the single parameter, with an empty value.
    const Line expected[] = {
        {"analytics", "ver1.2_play_level_event", {{"play_level_para", "play_level_007"}}},
        {"analytics", "ver1.2_replay_level_event", {{"replay_level_para", "replay_level_100"}}},
        {"analytics", "Unlock_level", {{"unlock_level_para", "SIMPLESTAIRS"}}},
        {"analytics", "unlock_vehicles", {{"unlock_vehicles_para", "SHOPCART"}}},
        {"analytics", "unlock_chacter", {{"unlock_chacter_para", "SOLDIER"}}},
        {"analytics", "inter_show_all_game", {{"inter_show_all_game_para", "click_reset"}}},
        {"analytics", "ver1.2_inter_show_all_game", {{"inter_show_all_game_para", "inter_show_all_game_value"}}},
        {"analytics", "ver1.2_video_show_all_game", {{"video_show_all_game_para", "video_showed_claimreward"}}},
        {"attribution", "af_inters_ad_eligible", {{"af_inters_ad_eligible", ""}}},
        {"attribution", "inter_show_5", {{"inter_show_5", ""}}},
    };
    auto lines = testsupport::readEvents(folder.path / "events.jsonl");
    // Stops the test when the counts differ, because the loop uses the same index for both lists.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(lines[i]["source"], expected[i].source);
        EXPECT_EQ(lines[i]["name"], expected[i].name);
        EXPECT_EQ(lines[i]["params"], expected[i].params);
    }
}

// Shorter numbers are filled with zeros to three digits, so 7 becomes 007, and longer ones are
// kept whole: 1234 is not cut. It has a suite name of its own because GoogleTest does not allow
// TEST and TEST_F in the same suite.
TEST(EventControllerFormatTest, LevelNumbersHaveThreeDigitsUpTo999) {
    const std::pair<int, const char*> cases[] = {{5, "005"}, {9, "009"}, {10, "010"}, {42, "042"},
                                                 {99, "099"}, {100, "100"}, {123, "123"}, {1234, "1234"}};
    for (auto [n, text] : cases) EXPECT_EQ(EventController::levelNumber(n), text) << n;
}

// Analytics is given a file it cannot open while attribution gets a working one. The controller
// then never finishes its analytics set-up: the interval stays 0 instead of the default 30, and
// the replay event is dropped while the attribution event is still written.
TEST_F(EventControllerTest, WithoutAnalyticsOnlyAttributionIsRecordedAndTheIntervalStaysZero) {
    engine::LogCapture log;
    TempFolder other;
    auto sink = std::make_shared<services::LocalEventService>(folder.path / "events.jsonl", services::CollectorOptions{});
    // The folders "no/such" do not exist under the scratch folder, so this service cannot open its
    // file.
    services::Services::useEvents(std::make_shared<services::LocalEventService>(other.path / "no" / "such" / "file",
                                                                                services::CollectorOptions{}),
                                  sink);
    spawn<EventController>(*w.world, [](EventController& e) { e.remoteDefault = {{"time_show_inter", "30"}}; });
    w.run(0.2);
    EXPECT_TRUE(log.contains("Could not resolve all analytics dependencies"));
    EXPECT_FALSE(EventController::fireBaseInitDone);
    EXPECT_FLOAT_EQ(DataParam::timeDelayShowAds, 0);
    EventController::REPLAY_LEVEL_EVENT(3);
    EventController::AF_VIDEO_DISPLAYED();
    EXPECT_TRUE(log.contains("===event replay:")) << "logged even when the event is dropped";
    auto lines = testsupport::readEvents(folder.path / "events.jsonl");
    // Two events were sent and one line is expected, the attribution one.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "af_rewarded_ad_displayed");
}

// Runs the same start-up once for each answer of the configuration server. A number is taken
// whether it is sent as text or as a JSON number, and zero counts as a valid interval. Everything
// else leaves the built-in 30 in place.
TEST_F(EventControllerTest, OnlyASaneFetchedIntervalReplacesTheBuiltInOne) {
    TestHttpServer server;
    // Kept alive for the whole test so that connections to its port go on being refused.
    RefusingPort refusing;
    struct Case {
        const char* name;
        std::string body;  // served as the remote configuration; empty: the case's own URL
        std::string url;
        float interval;
        const char* logged;
    };
    // NaN, -5 and 1e30 can all be read as numbers, so it takes a range check to reject them; "30s"
    // fails because text is left over after the number. A body that is not JSON is logged as an
    // error, and no answer or a late one as a fault.
    const Case cases[] = {
        {"fetched value", R"({"time_show_inter": "12"})", "", 12, "======= fetch complete:12"},
        {"number value", R"({"time_show_inter": 7.5})", "", 7.5f, "======= fetch success:7.5"},
        {"zero", R"({"time_show_inter": "0"})", "", 0, "fetch complete:0"},
        {"NaN", R"({"time_show_inter": "NaN"})", "", 30, "is not an interval"},
        {"negative", R"({"time_show_inter": "-5"})", "", 30, "is not an interval"},
        {"huge", R"({"time_show_inter": "1e30"})", "", 30, "is not an interval"},
        {"trailing text", R"({"time_show_inter": "30s"})", "", 30, "is not an interval"},
        {"malformed body", R"({"time_show_inter": )", "", 30, "======= fetch error"},
        {"unreachable", "", "http://127.0.0.1:" + std::to_string(refusing.port()) + "/c", 30, "======= fetch fault"},
        {"slow", "", server.url("/slow"), 30, "======= fetch fault"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // A new world for each case, so that no earlier controller is still running when this one
        // fetches.
        testsupport::ServiceWorld fresh;
        engine::LogCapture log;
        std::string url = c.url;
        if (url.empty()) {
            // Each case has its own file name, config0, config1 and so on, so a request cannot be
            // answered with another case's body.
            server.setFile("config" + std::to_string(i), c.body);
            url = server.url("/files/config" + std::to_string(i));
        }
        auto sink = std::make_shared<services::LocalEventService>(folder.path / "events.jsonl", services::CollectorOptions{});
        services::Services::useEvents(sink, sink);
        services::Services::useRemoteConfig(std::make_shared<services::HttpRemoteConfig>(
            services::RemoteConfigOptions{url, std::chrono::milliseconds(400), 64 * 1024}));
        spawn<EventController>(*fresh.world, [](EventController& e) { e.remoteDefault = {{"time_show_inter", "30"}}; });
        // Waits for a line that ends the fetch. The malformed body has to get there as well, with
        // its "fetch error" line in the same log. The short run afterwards leaves time for the
        // value to be applied before it is read.
        ASSERT_TRUE(fresh.runUntil([&] { return log.contains("======= fetch c") || log.contains("======= fetch fault"); }));
        fresh.run(0.1);
        EXPECT_FLOAT_EQ(DataParam::timeDelayShowAds, c.interval);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

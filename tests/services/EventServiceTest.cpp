/*
 * Drives LocalEventService against a real file in a temporary folder and, in later tests, a local
 * HTTP collector. Events enter through logEvent or sendEvent, are read back from the file as JSON
 * lines, and reach the collector in batches as tick is called. The file and the collector queue
 * are checked separately, because a dead collector or a full queue must not cost the file a line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/ServiceWorld.h"
#include "TestHttpServer.h"
#include "engine/log/Debug.h"
#include "services/analytics/LocalEventService.h"

using nlohmann::json;
using services::CollectorOptions;
using services::LocalEventService;

namespace {

// Parses each line on its own, so an event spread over two lines makes json::parse throw and fails
// the test. A missing file gives an empty vector.
std::vector<json> readLines(const std::filesystem::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

class EventServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() / ("ragfall-events-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left, since old lines would upset the line counts.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "events.jsonl";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir, file;
};

} // namespace

TEST_F(EventServiceTest, EveryEventIsOneJsonLineWithTimeSourceNameAndParameters) {
    {
        // The inner scope destroys the service before the file is read.
        LocalEventService events(file, {});
        events.logEvent("play_level", {{"play_level_para", "play_level_007"}});
        events.sendEvent("af_inters_displayed", {{"af_inters_displayed", ""}});
        // The byte \xff is not valid UTF-8, which the JSON library refuses to write by default;
        // the event must still end up as one parseable line.
        events.logEvent("odd \"name\"\n", {{"k", "line\nbreak \xff"}});
    }
    auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["source"], "analytics");
    EXPECT_EQ(lines[0]["name"], "play_level");
    EXPECT_EQ(lines[0]["params"], json({{"play_level_para", "play_level_007"}}));
    EXPECT_EQ(lines[1]["source"], "attribution");
    EXPECT_EQ(lines[1]["params"], json({{"af_inters_displayed", ""}}));
    EXPECT_EQ(lines[2]["name"], "odd \"name\"\n") << "quotes and newlines stay inside one line";
    const std::string time = lines[0]["time"];
    // A UTC time with milliseconds, YYYY-MM-DDTHH:MM:SS.mmmZ, has 24 characters.
    EXPECT_EQ(time.size(), 24u);
    EXPECT_EQ(time.back(), 'Z');
}

TEST_F(EventServiceTest, ServiceIsUnavailableWhenItsFileCannotBeWritten) {
    LocalEventService events(dir / "missing-folder" / "events.jsonl", {});
    services::DependencyStatus status = services::DependencyStatus::Available;
    std::string why;
    // Nothing is ticked afterwards, so the answer must arrive within this call. Status starts as
    // Available, so a callback that never runs fails the test.
    events.checkDependencies([&](services::DependencyStatus s, const std::string& w) { status = s, why = w; });
    EXPECT_EQ(status, services::DependencyStatus::Unavailable);
    EXPECT_NE(why.find("cannot open"), std::string::npos);
}

TEST_F(EventServiceTest, CollectorReceivesEveryEventInBoundedBatches) {
    testsupport::ServiceWorld w;
    TestHttpServer server;
    CollectorOptions options;
    options.url = server.url("/collect");
    options.batchSize = 4;
    LocalEventService events(file, options);
    for (int i = 0; i < 10; ++i) events.logEvent("e" + std::to_string(i), {});
    // Each poll ticks the service before looking at the count. sent() counts events, not batches:
    // 10 events at 4 per batch go out as 4, 4 and 2.
    ASSERT_TRUE(w.runUntil([&] {
        events.tick(engine::Time::preciseUnscaledTime());
        return events.collector().sent() == 10;
    }));
    auto bodies = server.posted();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(json::parse(bodies[0])["events"].size(), 4u);
    EXPECT_EQ(json::parse(bodies[2])["events"].size(), 2u);
    // Two full batches hold e0 to e7, so index 1 of the third is e9.
    EXPECT_EQ(json::parse(bodies[2])["events"][1]["name"], "e9") << "in order";
}

TEST_F(EventServiceTest, KilledCollectorLeavesTheFileWholeAndTheUnsentBatchQueued) {
    testsupport::ServiceWorld w;
    auto server = std::make_unique<TestHttpServer>();
    CollectorOptions options;
    options.url = server->url("/collect");
    options.batchSize = 5;
    options.retrySeconds = 0.05;
    options.maxRetrySeconds = 0.05;
    options.timeout = std::chrono::milliseconds(500);
    auto events = std::make_unique<LocalEventService>(file, options);
    auto tick = [&] { events->tick(engine::Time::preciseUnscaledTime()); };
    for (int i = 0; i < 3; ++i) events->logEvent("before", {});
    // The first three events must be delivered before the server goes, or they would be counted in
    // the queue below.
    ASSERT_TRUE(w.runUntil([&] { return tick(), events->collector().sent() == 3; }));
    server.reset();  // the collector dies
    engine::LogCapture log;
    for (int i = 0; i < 4; ++i) events->logEvent("while down", {});
    ASSERT_TRUE(w.runUntil([&] { return tick(), log.contains("collector unreachable"); }));
    EXPECT_EQ(events->collector().queued(), 4u) << "a failed batch stays queued";
    EXPECT_EQ(readLines(file).size(), 7u) << "the file holds every event whatever the collector does";
}

TEST_F(EventServiceTest, FullQueueDropsItsOldestLinesButNeverTheFileOnes) {
    RefusingPort refusing;
    CollectorOptions options;
    options.url = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/collect";
    options.batchSize = 2;
    options.maxQueued = 3;
    LocalEventService events(file, options);
    engine::LogCapture log;
    // No tick runs here, so the limit has to act inside logEvent itself: 6 events with room for 3
    // leave 3 queued and 3 dropped.
    for (int i = 0; i < 6; ++i) events.logEvent("e" + std::to_string(i), {});
    EXPECT_EQ(events.collector().queued(), 3u);
    EXPECT_EQ(events.collector().dropped(), 3u);
    EXPECT_EQ(log.count("collector queue full"), 1) << "said once, not per line";
    EXPECT_EQ(readLines(file).size(), 6u);
}

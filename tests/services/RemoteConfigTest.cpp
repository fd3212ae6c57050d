/*
 * Checks HttpRemoteConfig against a local HTTP server. Defaults are set first, a fetch brings new
 * values in, and only activation makes them visible to getString. A fetch that fails in whatever
 * way listed here must leave the default of 45 readable.
 */
#include <gtest/gtest.h>

#include "support/ServiceWorld.h"
#include "TestHttpServer.h"
#include "services/config/HttpRemoteConfig.h"

using services::FetchStatus;
using services::HttpRemoteConfig;
using services::TaskEnd;

namespace {

// Starts as Cancelled, an end that no test here expects, so an untouched value cannot pass for a
// result.
struct Outcome {
    bool ended = false;
    TaskEnd end = TaskEnd::Cancelled;
};

} // namespace

TEST(RemoteConfigTest, FetchedValuesReplaceDefaultsOnlyWhenTheBodyIsAFlatJsonObject) {
    testsupport::ServiceWorld w;
    TestHttpServer server;
    RefusingPort refusing;
    server.setFile("string", R"({"interval": "12", "other": true})");
    server.setFile("number", R"({"interval": 12.5})");
    server.setFile("malformed", R"({"interval": )");
    server.setFile("array", "[1, 2]");
    server.setFile("nested", R"({"interval": {"value": 3}})");
    // The body is valid on purpose: status 500 alone must make the fetch fail.
    server.setFile("error", R"({"interval": "9"})", 500);
    struct Case {
        const char* name;
        std::string url;
        FetchStatus status;
        std::string value;
    };
    // A number comes back as its text, 12.5. The 70000 in the large case is above the limit of 64
    // * 1024 = 65536 bytes set below.
    const Case cases[] = {
        {"string value", server.url("/files/string"), FetchStatus::Success, "12"},
        {"number value", server.url("/files/number"), FetchStatus::Success, "12.5"},
        {"malformed", server.url("/files/malformed"), FetchStatus::Failure, "45"},
        {"not an object", server.url("/files/array"), FetchStatus::Failure, "45"},
        {"nested value", server.url("/files/nested"), FetchStatus::Failure, "45"},
        {"HTTP error", server.url("/files/error"), FetchStatus::Failure, "45"},
        {"too large", server.url("/big/70000"), FetchStatus::Failure, "45"},
        {"unreachable", "http://127.0.0.1:" + std::to_string(refusing.port()) + "/config", FetchStatus::Failure, "45"},
        {"no URL", "", FetchStatus::Failure, "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new config for each case keeps values activated by one case out of the next.
        HttpRemoteConfig config({c.url, std::chrono::milliseconds(2000), 64 * 1024});
        config.setDefaults({{"interval", "45"}}, nullptr);
        Outcome o;
        config.fetch(0, [&](TaskEnd end) { o = {true, end}; });
        ASSERT_TRUE(w.runUntil([&] {
            config.tick(engine::Time::preciseUnscaledTime());
            return o.ended;
        }));
        EXPECT_EQ(config.lastFetchStatus(), c.status);
        EXPECT_EQ(o.end, c.status == FetchStatus::Success ? TaskEnd::Completed : TaskEnd::Faulted);
        EXPECT_EQ(config.getString("interval"), "45") << "fetched values wait for activation";
        bool activated = false;
        config.fetchAndActivate([&](bool ok) { activated = ok; });
        ASSERT_TRUE(w.runUntil([&] {
            config.tick(engine::Time::preciseUnscaledTime());
            // Only a successful case waits for activation; a failing one goes on at once, because
            // its flag may never turn true.
            return activated || c.status != FetchStatus::Success;
        }));
        // Gives the failing cases some frames too, in which a wrongly activated value could show
        // up.
        w.run(0.1);
        EXPECT_EQ(config.getString("interval"), c.value);
        // A key with neither a default nor a fetched value reads as an empty string.
        EXPECT_EQ(config.getString("missing"), "");
    }
}

TEST(RemoteConfigTest, SlowServerEndsTheFetchAtItsTimeoutWithTheDefaultsInPlace) {
    testsupport::ServiceWorld w;
    TestHttpServer server;
    HttpRemoteConfig config({server.url("/slow"), std::chrono::milliseconds(300), 64 * 1024});
    config.setDefaults({{"interval", "45"}}, nullptr);
    Outcome o;
    const auto start = std::chrono::steady_clock::now();
    config.fetch(0, [&](TaskEnd end) { o = {true, end}; });
    // The fetch has 300 ms, and the wait allows 3 s, longer than the 2 s checked next, so an end
    // that comes somewhat late is still measured instead of just running out of time here.
    ASSERT_TRUE(w.runUntil([&] { return o.ended; }, std::chrono::seconds(3)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(o.end, TaskEnd::Faulted);
    EXPECT_EQ(config.getString("interval"), "45");
}

// The loading screen against a real local server: it opens the menu only once its bar is full
// and the level table is settled, and every unusable download falls back to the built-in table.
#include <gtest/gtest.h>

#include "TestHttpServer.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelTable.h"
#include "game/levels/Loading.h"
#include "game/persistence/Datacontroller.h"
#include "support/GameScenes.h"

namespace {

// Its version and its two entries both differ from the built-in copy, which carries the game's
// version and has at least three, so a test can tell which one was used.
const char* kServedTable = R"({"version": "srv7", "info": [{"level": 1, "prefab": 3}, {"level": 2, "prefab": 1}]})";

// Null when the world has no such object or it lacks the component. The pointer belongs to the
// open scene, so it must not be used once the menu has replaced it.
Loading* loadingScreen(engine::World& world) {
    engine::GameObject* go = world.find("Loading");
    return go ? go->getComponent<Loading>() : nullptr;
}

} // namespace

TEST(LoadingTest, AFastTableStillWaitsForTheFullBar) {
    testsupport::GameScenes g;
    TestHttpServer server;
    server.setFile("level.json", kServedTable);
    // The address has to be in place before the loading scene makes its request.
    Datacontroller::levelTableUrl = server.url("/files/level.json");
    g.open("Loading");
    ASSERT_TRUE(g.w.runUntil([] { return LevelTable::loadDoneLevel; }));
    EXPECT_EQ(LevelTable::createLevel.version, "srv7");
    EXPECT_LT(engine::Time::preciseTime(), 4.0) << "the table came well before the bar";

    // Frames just short of five seconds of game time: the bar is not full, the menu waits.
    while (engine::Time::preciseTime() < 4.9) g.w.frame();
    ASSERT_EQ(g.active(), "Loading");
    Loading* loading = loadingScreen(g.world());
    ASSERT_NE(loading, nullptr);
    // A bar that fills evenly over five seconds stands near 4.9 / 5 = 0.98 here, inside both
    // limits.
    EXPECT_LT(loading->process->fillAmount(), 1.0f);
    EXPECT_GT(loading->process->fillAmount(), 0.9f);

    // Takes the clock from about 4.9 to 5.2 seconds, just past the full bar.
    g.w.run(0.3);
    EXPECT_EQ(g.active(), "Menu");
    EXPECT_EQ(LevelTable::createLevel.info.size(), 2u) << "the menu reads the downloaded table";
}

TEST(LoadingTest, ASlowTableHoldsTheFullBarUntilItIsSettled) {
    testsupport::GameScenes g;
    TestHttpServer server;
    server.setFile("level.json", kServedTable);
    Datacontroller::levelTableUrl = server.url("/slowfiles/level.json");
    g.open("Loading");
    // Eight seconds is well past the five the bar needs, so the table is all that still holds back
    // the menu.
    g.w.run(8.0);  // virtual time: the request is still out
    ASSERT_FALSE(LevelTable::loadDoneLevel);
    ASSERT_EQ(g.active(), "Loading");
    Loading* loading = loadingScreen(g.world());
    EXPECT_FLOAT_EQ(loading->process->fillAmount(), 1.0f);
    EXPECT_EQ(loading->txtProgress->text(), "GETTING THE LEVELS...");

    server.releaseSlow();
    // The reply crosses a real socket, so the test waits for the menu itself and not for a fixed
    // span of game time.
    ASSERT_TRUE(g.w.runUntil([&] { return g.active() == "Menu"; }));
    EXPECT_EQ(LevelTable::createLevel.version, "srv7");
}

TEST(LoadingTest, UnusableTablesFallBackToTheBuiltInCopyWithTheirLogLines) {
    struct Case {
        // Serves as the trace label and also as the file name on the server.
        const char* name;
        std::string body;  // served as the level table; empty: the route named by `route`
        // Empty serves `body` as a file, a leading '/' is a path on the test server, and anything
        // else is used as a complete address.
        std::string route;
        std::vector<std::string> lines;
    };
    // Declared outside the loop because `nowhere` keeps only the port number; the object must
    // still be alive when that address is tried.
    RefusingPort refusing;
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/level.json";
    // The huge body is 614,400 spaces and then a valid empty object. Its expected line is that of
    // a failed download, not of a parse error, so it is the size that gets it refused. The empty
    // list expects no line of its own because it is not an error.
    const std::vector<Case> cases = {
        {"no-server", "", nowhere, {"======WWW Error Level: "}},
        {"timeout", "", "/slow", {"======WWW Error Level: "}},
        {"empty-list", "[]", "", {}},
        {"malformed", R"({"version": "x", "info": [)", "", {"loi"}},
        {"wrong-shape", R"({"version": 3, "info": {"level": 1}})", "", {"loi"}},
        {"wrong-entries", R"({"version": "x", "info": [{"level": "one", "prefab": 1}]})", "", {"loi"}},
        {"huge", std::string(600 * 1024, ' ') + "{}", "", {"======WWW Error Level: "}},
    };
    TestHttpServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, while the server is shared, so nothing settled by one case
        // carries over to the next.
        testsupport::GameScenes g;
        server.setFile(c.name, c.body);
        std::string url = c.route.empty() ? server.url("/files/" + std::string(c.name))
                          : c.route.front() == '/' ? server.url(c.route) : c.route;
        Datacontroller::levelTableUrl = url;
        engine::LogCapture log;
        g.open("Loading");
        // Set once the scene is open, when the controller can exist, and before frames run, so
        // that the /slow case gives up after 300 ms.
        if (auto* data = Datacontroller::instance.get()) data->downloadTimeout = std::chrono::milliseconds(300);
        ASSERT_TRUE(g.w.runUntil([] { return LevelTable::loadDoneLevel; }));
        EXPECT_EQ(LevelTable::createLevel.version, std::string("ver") + RAGFALL_VERSION);
        EXPECT_GE(LevelTable::createLevel.info.size(), 3u) << "the built-in table";
        for (const std::string& line : c.lines) EXPECT_TRUE(log.contains(line)) << line;
        EXPECT_TRUE(log.contains("=======Load info level from local"));
        EXPECT_TRUE(log.contains(std::string("verrsion:ver") + RAGFALL_VERSION));
        // "loi" is also part of this success line, so only its absence makes the "loi" expected
        // above mean an error.
        EXPECT_FALSE(log.contains("ko  loi"));
        g.w.run(5.1);
        EXPECT_EQ(g.active(), "Menu");
    }
    // Lets go of the request still held by the timeout case before the server is destroyed.
    server.releaseSlow();
}

TEST(LoadingTest, NoAppOpenAdCoversTheBarTheStartUpAdComesOverTheMenu) {
    testsupport::GameScenes g;
    TestHttpServer server;
    server.setFile("level.json", kServedTable);
    Datacontroller::levelTableUrl = server.url("/files/level.json");
    g.open("Loading");
    engine::LogCapture log;
    auto noAppOpenAd = [&] { return g.ads->showCount(services::AdFormat::AppOpen) == 0; };
    // The condition is evaluated again and again while the table is out, so the ad count is
    // checked all along. It uses EXPECT because a fatal assertion cannot stand in a lambda that
    // returns a value.
    ASSERT_TRUE(g.w.runUntil([&] {
        EXPECT_TRUE(noAppOpenAd()) << "over the bar at " << engine::Time::preciseTime() << " s";
        return LevelTable::loadDoneLevel;
    }));
    // The cap of 600 frames keeps a menu that never opens from hanging the test. The count is also
    // checked after the frame that opens the menu, so the ad may not come within that frame.
    for (int frame = 0; g.active() == "Loading" && frame < 600; ++frame) {
        g.w.frame();
        ASSERT_TRUE(noAppOpenAd()) << "over the bar at " << engine::Time::preciseTime() << " s";
    }
    ASSERT_EQ(g.active(), "Menu");
    EXPECT_TRUE(log.contains("the start-up ad waits for the loading screen")) << "it had loaded under the bar";
    g.w.run(0.1);
    EXPECT_EQ(g.ads->showCount(services::AdFormat::AppOpen), 1) << "shown once the menu is up";
    g.w.run(1.0);
    EXPECT_EQ(g.ads->showCount(services::AdFormat::AppOpen), 1) << "the start-up ad comes once";
}

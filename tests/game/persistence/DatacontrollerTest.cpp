/*
 * Starts the game's data controller in a small world against a local HTTP server and checks its
 * two downloads, the level table and the list of other games, along with the records it stores.
 * Downloads finish over later frames, so the tests run the world until a flag or log line appears
 * and only then read results. The table lands in LevelTable's static fields, while the list of
 * games and its icons stay on the controller. The last test covers which links the controller
 * agrees to open.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include "TestHttpServer.h"
#include "engine/log/Debug.h"
#include "engine/net/Picture.h"
#include "game/levels/LevelTable.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveMoreGame.h"
#include "support/AdsFixture.h"

using testsupport::spawn;
using testsupport::TempFolder;

namespace {

// Encodes a flat picture in memory: 8 by 8 pixels take 256 bytes of RGBA, all set to 200. The
// writer hands its output to the callback, which appends to the vector passed as context, so the
// result is whole however many pieces arrive. The last argument is the length of a row in bytes.
std::vector<std::uint8_t> png(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 200), out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* bytes = static_cast<std::uint8_t*>(data);
            auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
            v->insert(v->end(), bytes, bytes + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

// Sets the URLs and the timeout while the controller is being spawned, so they are in place before
// the world's first frame. The callback moves the strings out and captures by reference, so it
// must run once and before this function returns.
Datacontroller* spawnWithUrls(engine::World& world, std::string moreGames, std::string level,
                              std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    return spawn<Datacontroller>(world, [&](Datacontroller& d) {
        d.urlAdroid = std::move(moreGames);
        d.urlLevelAndroid = std::move(level);
        d.downloadTimeout = timeout;
    });
}

} // namespace

// Three runs share one settings file, and each builds its own world so that the next run reads
// what the last one stored. The second controller in a run must not count as another start, so the
// session equals the number of runs: 1, 2, 3.
TEST(DatacontrollerTest, SessionCountRisesOncePerStartAndBothRecordsAreStored) {
    TempFolder folder;
    const auto file = folder.path / "settings.sqlite";
    for (int start = 1; start <= 3; ++start) {
        testsupport::ServiceWorld w(file);
        Datacontroller* data = spawn<Datacontroller>(*w.world);
        spawn<Datacontroller>(*w.world);  // the start scene loaded a second time
        w.frame();
        EXPECT_EQ(data->saveData().session, start);
        // Losing focus is what makes the controller save here; the savemoregame key is expected in
        // the file although no entry was ever opened.
        w.world->sendApplicationFocus(false);
    }
    engine::SettingsStore reopened(file);
    EXPECT_EQ(SaveData::parse(reopened.GetString("savedata")).session, 3);
    EXPECT_TRUE(SaveData::parse(reopened.GetString("savedata")).onVibra);
    EXPECT_TRUE(reopened.HasKey("savemoregame")) << "saved when the app lost focus";
    EXPECT_EQ(SaveMoreGame::parse(reopened.GetString("savemoregame")), SaveMoreGame{});
}

// Both downloads meet a page that answers too slowly for the 300 ms limit. The level table then
// falls back to the built-in one, stamped with the program's version, and the list of games stays
// empty. The three-second bound shows that the short limit applies and not the default of five
// seconds.
TEST(DatacontrollerTest, SlowDownloadsTimeOutAndFallBackToTheBuiltInTableAndAnEmptyList) {
    testsupport::ServiceWorld w;
    TestHttpServer server;
    engine::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    Datacontroller* data = spawnWithUrls(*w.world, server.url("/slow"), server.url("/slow"), std::chrono::milliseconds(300));
    ASSERT_TRUE(w.runUntil([] { return LevelTable::loadDoneLevel; }, std::chrono::seconds(4)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(log.contains("======WWW Error Level: "));
    EXPECT_FALSE(LevelTable::createLevel.info.empty()) << "the built-in table";
    EXPECT_EQ(LevelTable::createLevel.version, std::string("ver") + RAGFALL_VERSION);
    // The two downloads end separately, so the list's failure gets its own wait before the list is
    // read.
    ASSERT_TRUE(w.runUntil([&] { return log.contains("======WWW Error MoreGame: "); }, std::chrono::seconds(4)));
    EXPECT_TRUE(data->getMoreGame.infoMoreGame.empty());
}

TEST(DatacontrollerTest, DownloadedTableIsSettledAndTheListFetchesEveryIcon) {
    testsupport::ServiceWorld w;
    TestHttpServer server;
    server.setPicture(png(8, 8));
    server.setFile("level.json", R"({"version": "ver9", "info": [{"level": 1, "prefab": 2}, {"level": 2, "prefab": 1}]})");
    // Three entries, one for each outcome: index 4 has an icon that loads, index 5 has an icon
    // answered with 404, and the third has text for its index and is dropped. That leaves two
    // entries.
    server.setFile("more.json", nlohmann::json{{"infoMoreGame",
                                                {{{"index", 4}, {"nameGame", "A"}, {"link", "https://a.example/"},
                                                  {"linkIcon", server.url("/picture.png")}, {"packageName", "a"}},
                                                 {{"index", 5}, {"nameGame", "B"}, {"linkIcon", server.url("/files/none")}},
                                                 {{"index", "six"}, {"nameGame", "C"}}}}}
                                        .dump());
    engine::LogCapture log;
    Datacontroller* data = spawnWithUrls(*w.world, server.url("/files/more.json"), server.url("/files/level.json"));
    // The table and the icons are separate requests: wait for all of them, not a fixed time.
    ASSERT_TRUE(w.runUntil([&] {
        // All three signs are needed: the table is settled, one icon has loaded and the other has
        // failed. Any of them can come last.
        return LevelTable::loadDoneLevel && log.contains("======texture ok") && log.contains("======HTTP 404");
    }));
    w.run(0.2);
    EXPECT_TRUE(log.contains("=======" + server.url("/files/more.json")));
    EXPECT_TRUE(log.contains("=====WWW Level!: "));
    EXPECT_EQ(LevelTable::createLevel.version, "ver9") << "a downloaded table keeps its own version";
    ASSERT_EQ(LevelTable::createLevel.info.size(), 2u);
    ASSERT_EQ(data->getMoreGame.infoMoreGame.size(), 2u) << "the entry with a text index is skipped";
    // The log counts entries from zero, so the third one is entry 2.
    EXPECT_TRUE(log.contains("more-games entry 2: a member has the wrong type; skipped"));
    const auto& list = data->getMoreGame.infoMoreGame;
    ASSERT_NE(list[0].myTexture, nullptr);
    EXPECT_EQ(list[0].myTexture->width, 8);
    // The controller's own texture is the same object as the first entry's, and the icon that
    // failed later did not replace it.
    EXPECT_EQ(data->texture, list[0].myTexture);
    EXPECT_EQ(list[1].myTexture, nullptr) << "a failed icon leaves its entry without one";
    EXPECT_EQ(log.count("======texture ok"), 1);
}

// The list has text where an array belongs, so it counts as unusable and stays empty. The level
// URL is empty, and the table must still be marked as done, or code waiting on loadDoneLevel would
// wait forever.
TEST(DatacontrollerTest, MalformedListLeavesItEmptyAndStartUpGoesOn) {
    testsupport::ServiceWorld w;
    TestHttpServer server;
    server.setFile("more.json", R"({"infoMoreGame": "nope"})");
    engine::LogCapture log;
    Datacontroller* data = spawnWithUrls(*w.world, server.url("/files/more.json"), "");
    ASSERT_TRUE(w.runUntil([&] { return log.contains("unusable"); }));
    EXPECT_TRUE(data->getMoreGame.infoMoreGame.empty());
    EXPECT_TRUE(LevelTable::loadDoneLevel) << "an empty level URL still settles the table";
}

TEST(DatacontrollerTest, OnlyWebLinksOpenAndNeverInARunWithoutAPlayer) {
    struct Case {
        const char* link;
        bool web;
    };
    // The scheme is matched without regard to case, a host has to follow it, and a space anywhere
    // rules the link out. Other schemes and an empty text are refused.
    for (Case c : {Case{"https://store.example/app?id=1", true}, Case{"HTTP://store.example/", true},
                   Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false}, Case{"http:///nohost", false},
                   Case{"https://store.example/a b", false}, Case{"market://details?id=x", false}, Case{"", false}}) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(isWebLink(c.link), c.web);
    }
    testsupport::ServiceWorld w;
    Datacontroller* data = spawn<Datacontroller>(*w.world);
    data->getMoreGame.infoMoreGame = {{1, "A", "https://store.example/a", "", "", nullptr},
                                      {2, "B", "file:///etc/passwd", "", "", nullptr}};
    engine::LogCapture log;
    ASSERT_FALSE(Datacontroller::openLinks);
    // OpenMoreGame gives false for every entry here, so the log tells the reasons apart: entry 1
    // has a web link that was held back because openLinks is off, and entry 2 has a link of the
    // wrong kind. Index 3 matches no entry.
    EXPECT_FALSE(data->OpenMoreGame(1));
    EXPECT_TRUE(log.contains("would open https://store.example/a"));
    EXPECT_FALSE(data->OpenMoreGame(2));
    EXPECT_TRUE(log.contains("only http and https links open"));
    EXPECT_FALSE(data->OpenMoreGame(3));
}

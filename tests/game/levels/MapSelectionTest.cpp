// The menu's map list as the menu builds it: buying by coins, earning by videos, choosing a map
// (which opens the attempt on it), and lists longer than the level table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestHttpServer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/levels/ButtonChooseMap.h"
#include "engine/net/Picture.h"
#include "game/levels/LevelPictures.h"
#include "game/levels/LevelTable.h"
#include "game/levels/MapManager.h"
#include "game/levels/SelectMapManager.h"
#include "game/levels/UnlockMapByVideo.h"
#include "game/persistence/Datacontroller.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/screens/StartManager.h"
#include "support/AdsFixture.h"
#include "support/GameScenes.h"

using testsupport::GameScenes;
using testsupport::TempFolder;

namespace {

// Opens the menu and hands back the one map list that the tests work on. The short run comes
// before Instance is read, because the list registers itself while the scene starts. The tests use
// the reference only while "Menu" is the active scene; once a map has opened they read MapManager
// instead.
SelectMapManager& mapList(GameScenes& g) {
    g.open("Menu");
    g.w.run(0.3);  // starts, the first ad loads
    EXPECT_NE(SelectMapManager::Instance.get(), nullptr);
    if (StartManager::Instance) StartManager::Instance->clickPlay();
    return *SelectMapManager::Instance.get();
}

// Uses at(), so an index outside the list throws and fails the test instead of reading past the
// end. A negative i turns into a huge size_t in the cast and throws too.
ButtonChooseMap& button(SelectMapManager& list, int i) { return *list.btnsChooseMap.at(static_cast<std::size_t>(i)); }

} // namespace

// Walks the balance over the edge of the price: one coin short is refused and changes nothing, and
// the exact price buys the map and leaves zero. The inner block ends the game before the file is
// opened again, so the last checks read what was stored and not what was in memory.
TEST(MapSelectionTest, BuyingWithExactlyEnoughLeavesZeroAndTooFewChangesNothing) {
    TempFolder folder;
    const auto file = folder.path / "settings.sqlite";
    {
        GameScenes g(file);
        SelectMapManager& list = mapList(g);
        ASSERT_GE(list.count, 3);
        ButtonChooseMap& ramp = button(list, 1);
        ASSERT_FALSE(ramp.unlocked);
        ASSERT_GT(ramp.price, 1);
        EXPECT_TRUE(ramp.panelBlock->activeSelf());

        // Brings the balance to exactly one below the price whatever it was before. With a price
        // of 500 and 20 coins, 479 are added, which gives 499.
        CoinManager::add(ramp.price - 1 - CoinManager::coin);
        engine::LogCapture log;
        ramp.clickUnlock();
        EXPECT_FALSE(ramp.unlocked);
        EXPECT_EQ(CoinManager::coin, ramp.price - 1);
        EXPECT_TRUE(log.contains("not enough coins"));
        // The run lasts longer than the half second of fade before a chosen map opens, so a locked
        // map that did open would be the active scene by now.
        ramp.clickChooseMap();
        g.w.run(1.0);
        EXPECT_EQ(g.active(), "Menu") << "a locked map does not open";

        CoinManager::add(1);
        ramp.clickUnlock();
        EXPECT_TRUE(ramp.unlocked);
        EXPECT_EQ(CoinManager::coin, 0);
        EXPECT_FALSE(ramp.panelBlock->activeSelf());
        EXPECT_EQ(list.txtCoin->text(), "0");
        ramp.clickUnlock();
        EXPECT_EQ(CoinManager::coin, 0) << "an unlocked map is not bought twice";
    }
    // The keys are spelled out here instead of built with Keys, so a change in how a key is put
    // together shows up as lost progress. SIMPLE STAIRS is stored as unlocked although the test
    // never bought it.
    engine::SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("LONG RAMPunlocked"), 1);
    EXPECT_EQ(reopened.GetInt("COIN"), 0);
    EXPECT_EQ(reopened.GetInt("SIMPLE STAIRSunlocked"), 1);
}

// Follows one offer from its first video to the claimed map. Watching only raises the count and,
// at the full number, enables the button; the map itself unlocks on the click that follows.
TEST(MapSelectionTest, VideoUnlocksCountEachWatchedVideoAndClaimTheMap) {
    TempFolder folder;
    const auto file = folder.path / "settings.sqlite";
    {
        GameScenes g(file);
        SelectMapManager& list = mapList(g);
        ASSERT_FALSE(list.listMapUnlockByVideo.empty());
        const int m = list.listMapUnlockByVideo.front();
        const std::string key = list.nameMaps.at(static_cast<std::size_t>(m));
        // Three videos owed, then the offer is shown again from the store.
        Saved::set(Keys::videoUnlock(key, 0), 3);
        // Clears both slots before the rebuild, so what they hold afterwards was chosen by this
        // call from the stored values.
        list.mapvideo1 = list.mapvideo2 = 0;
        list.SetSttMap();
        UnlockMapByVideo& offer = *list.BtnVideo1;
        ASSERT_EQ(offer.key, key);
        EXPECT_TRUE(offer.gameObject().activeSelf());
        EXPECT_EQ(offer.txtPriceVideo->text(), "0/3");
        EXPECT_FALSE(offer.button->interactable);
        // The count is read only after the world has run for half a second, since the reward
        // arrives in later frames and not inside WatchVideo. The text goes from "0/3" to "3/3"
        // over the three rounds.
        for (int watched = 1; watched <= 3; ++watched) {
            offer.WatchVideo();
            g.w.run(0.5);
            EXPECT_EQ(offer.currentVideoNum, watched);
        }
        EXPECT_EQ(offer.txtPriceVideo->text(), "3/3");
        EXPECT_TRUE(offer.button->interactable);
        EXPECT_FALSE(offer.panelBlock->activeSelf());
        offer.button->click();
        EXPECT_TRUE(button(list, m).unlocked);
        EXPECT_NE(list.BtnVideo1->key, key) << "the offer moves on to the next locked video map";
    }
    // The watched count stays at 3 after the claim; unlocking the map does not clear it.
    engine::SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("LEDGE TOWERunlocked"), 1);
    EXPECT_EQ(reopened.GetInt("LEDGE TOWER_currentVideoUnlock"), 3);
}

// The first half checks the limits of the draw over 40 seeds: levels 2 and 12 give exactly 1, and
// level 30 gives 12 to 17, both ends included. The second half checks that a map's number is drawn
// once and then read back from the store.
TEST(MapSelectionTest, TheDrawnVideoRequirementIsAtLeastOneAndStaysOnceStored) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::init(seed);
        EXPECT_EQ(UnlockMapByVideo::drawRequirement(2), 1);
        EXPECT_EQ(UnlockMapByVideo::drawRequirement(12), 1);
        const int at30 = UnlockMapByVideo::drawRequirement(30);
        EXPECT_GE(at30, 12);
        EXPECT_LE(at30, 17);
    }
    GameScenes g;
    SelectMapManager& list = mapList(g);
    UnlockMapByVideo& offer = *list.BtnVideo1;
    offer.SetData(30, "FAR MAP", nullptr);
    const int drawn = offer.videoNum;
    // Each SetData could draw again. With six possible results, five repeats that all match the
    // first point to the stored number and not to luck.
    for (int again = 0; again < 5; ++again) {
        offer.SetData(30, "FAR MAP", nullptr);
        EXPECT_EQ(offer.videoNum, drawn);
    }
    Saved::set(Keys::videoUnlock("OLD MAP", 0), -4);  // stored by an older draw
    offer.SetData(3, "OLD MAP", nullptr);
    EXPECT_EQ(offer.videoNum, 1);
}

// The two offers show the first two maps of listMapUnlockByVideo that are still locked. With {1,
// 2} both show; once map 1 is unlocked, map 2 moves up into the first offer and the second hides;
// with both unlocked, neither shows.
TEST(MapSelectionTest, VideoOffersFollowTheLockedMapsOfTheList) {
    GameScenes g;
    SelectMapManager& list = mapList(g);
    list.listMapUnlockByVideo = {1, 2};
    // Zeroing the slots first makes the indices checked below come from this layout pass. The
    // unlocked flags are written straight to the store between calls, so CheckLayoutMap has to
    // pick them up by itself.
    auto reconfigure = [&] {
        list.mapvideo1 = list.mapvideo2 = 0;
        list.CheckLayoutMap();
    };
    reconfigure();
    EXPECT_EQ(list.mapvideo1, 1);
    EXPECT_EQ(list.mapvideo2, 2);
    EXPECT_TRUE(list.BtnVideo1->gameObject().activeSelf());
    EXPECT_TRUE(list.BtnVideo2->gameObject().activeSelf());
    Saved::set(Keys::unlocked(list.nameMaps[1]), 1);
    reconfigure();
    EXPECT_EQ(list.BtnVideo1->key, list.nameMaps[2]);
    EXPECT_TRUE(list.BtnVideo1->gameObject().activeSelf());
    EXPECT_FALSE(list.BtnVideo2->gameObject().activeSelf());
    Saved::set(Keys::unlocked(list.nameMaps[2]), 1);
    reconfigure();
    EXPECT_FALSE(list.BtnVideo1->gameObject().activeSelf());
    EXPECT_FALSE(list.BtnVideo2->gameObject().activeSelf());
}

// Choosing sets BadLogic::nameMap and logs the event at once, while the scene changes only after
// the fade. The log shows the name without its space, LONGRAMP for LONG RAMP.
TEST(MapSelectionTest, ChoosingAMapOpensTheAttemptOnItsLevel) {
    GameScenes g;
    SelectMapManager& list = mapList(g);
    Saved::set(Keys::unlocked(list.nameMaps[1]), 1);
    // The flag was written behind the button's back, so the list has to refresh before the button
    // counts as unlocked and accepts the click.
    list.SetSttMap();
    ASSERT_TRUE(button(list, 1).unlocked);
    engine::LogCapture log;
    button(list, 1).clickChooseMap();
    EXPECT_EQ(BadLogic::nameMap, 1);
    EXPECT_TRUE(log.contains("Event chose map:LONGRAMP"));
    g.w.run(0.3);
    EXPECT_EQ(g.active(), "Menu") << "half a second of fade first";
    // Brings the time since the click to 0.7 seconds, past the half second of fade; the check at
    // 0.3 seconds was still before it.
    g.w.run(0.4);
    ASSERT_EQ(g.active(), "TEST");
    ASSERT_TRUE(MapManager::Instance && MapManager::Instance->map);
    EXPECT_EQ(MapManager::Instance->map->name, "LONG RAMP");
}

// The served table has two rows for a longer list. Position 0 names prefab 1, position 1 names a
// prefab that does not exist, and position 2 has no row, so the last two both fall back to picture
// 0 while their names still come from the list.
TEST(MapSelectionTest, ATableShorterThanTheListOrWithABadPrefabShowsAndBuildsTheFirstLevel) {
    GameScenes g;
    TestHttpServer server;
    server.setFile("level.json", R"({"version": "short", "info": [{"level": 1, "prefab": 1}, {"level": 2, "prefab": 99}]})");
    // Has to be set before the menu opens, so that the download begun at start-up asks the test
    // server.
    Datacontroller::levelTableUrl = server.url("/files/level.json");
    SelectMapManager& list = mapList(g);
    ASSERT_TRUE(g.w.runUntil([] { return LevelTable::createLevel.version == "short"; }));
    // The list was first built before the table arrived, so it is laid out again with the short
    // one.
    list.SetSttMap();
    ASSERT_GE(list.count, 3);
    EXPECT_EQ(list.pictureIndexFor(0), 0);
    EXPECT_EQ(list.pictureIndexFor(1), 0) << "prefab 99 does not exist";
    EXPECT_EQ(list.pictureIndexFor(2), 0) << "past the table's end";
    for (int i = 0; i < list.count; ++i) EXPECT_EQ(button(list, i).txtName->text(), list.nameMaps[static_cast<std::size_t>(i)]);

    Saved::set(Keys::unlocked(list.nameMaps[2]), 1);
    list.SetSttMap();
    button(list, 2).clickChooseMap();
    g.w.run(0.8);
    ASSERT_EQ(g.active(), "TEST");
    ASSERT_TRUE(MapManager::Instance && MapManager::Instance->map);
    // The level built is the first one, but indexMap keeps the chosen position 2, so the attempt
    // still belongs to the map the player picked.
    EXPECT_EQ(MapManager::Instance->map->name, "SIMPLE STAIRS");
    EXPECT_EQ(MapManager::Instance->indexMap, 2);
}

// Checks that pictures appear gradually, that they hold a real drawing, that buttons share them,
// and that LevelPictures remembers both its successes and its failures.
TEST(MapSelectionTest, MapPicturesAreDrawnByTheGameOnePerFrameWhileTheListIsOpen) {
    GameScenes g;
    SelectMapManager& list = mapList(g);
    const std::vector<std::string> levels = LevelPictures::levelNames();
    ASSERT_EQ(list.imgMaps.size(), levels.size());
    auto drawn = [&] { return std::count_if(list.imgMaps.begin(), list.imgMaps.end(), [](auto& p) { return p != nullptr; }); };
    const auto before = drawn();
    g.w.frame();
    EXPECT_LE(drawn(), before + 1) << "one level per frame";
    // At one level per frame, as many frames as levels are enough; two more are spare.
    for (std::size_t i = 0; i < levels.size() + 2; ++i) g.w.frame();
    ASSERT_EQ(drawn(), static_cast<long>(levels.size()));

    const engine::Picture& stairs = *list.imgMaps[0];
    EXPECT_EQ(stairs.width, LevelPictures::kWidth);
    EXPECT_EQ(stairs.height, LevelPictures::kHeight);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < stairs.pixels.size(); i += 4) {
        EXPECT_EQ(stairs.pixels[i + 3], 255);
        // Packs red, green and blue into one number so that the set counts distinct colours. The
        // bytes 16, 32, 48 become 0x302010. Alpha is left out because it is checked to be 255 in
        // every pixel.
        colours.insert(stairs.pixels[i] | stairs.pixels[i + 1] << 8 | stairs.pixels[i + 2] << 16);
    }
    EXPECT_GT(colours.size(), 50u) << "a drawn level, not a flat fill";
    EXPECT_NE(list.imgMaps[0], list.imgMaps[1]);
    // Compares pointers: the button shows the list's own picture, not a copy of it.
    EXPECT_EQ(button(list, 1).imgMap->picture, list.imgMaps[1]);
    EXPECT_EQ(button(list, 0).imgMap->color, engine::Color::white());

    engine::LogCapture log;
    EXPECT_EQ(LevelPictures::get("levels/NoSuchLevel"), nullptr);
    // The second request also gives null but adds no second log line, so a missing level is
    // reported once however often it is asked for.
    EXPECT_EQ(LevelPictures::get("levels/NoSuchLevel"), nullptr);
    EXPECT_EQ(log.count("map list: no picture of level \"levels/NoSuchLevel\""), 1);
    EXPECT_EQ(LevelPictures::cached(levels[0]), list.imgMaps[0]) << "kept for the next menu";
}

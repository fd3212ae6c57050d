/*
 * Checks the two saved records, SaveData and SaveMoreGame, first as plain text conversion and then
 * through SavedRecords, which holds them in memory over the settings store. The plain tests need
 * no file; the fixture tests use a real one and read it back by reopening it or through a second
 * store. The records and counters are static, so the fixture resets them around each test to keep
 * one from affecting the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Saturate.h"
#include "engine/log/Debug.h"
#include "game/economy/CoinManager.h"
#include "game/levels/LevelTable.h"
#include "game/persistence/DataParam.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveMoreGame.h"
#include "game/persistence/SavedRecords.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/CheckBlood.h"
#include "PersistenceFixture.h"

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
struct SaveRecordsTest : PersistenceFixture {};

// Compares the whole text, so a member that is renamed, moved or left out is noticed. The second
// part goes to text and back with changed values, including a negative level, which is kept as it
// is.
TEST(SaveDataTest, DefaultsWriteEveryMemberInOrder) {
    EXPECT_EQ(SaveData{}.toJson(),
              R"({"offmusic":false,"offsound":false,"onVibra":true,"rated":false,"tut1":false,"tut2":false,)"
              R"("tut3":false,"showHintHand":false,"showBlood":true,"currentLevel":0,"session":0,)"
              R"("hightestLevel":0,"countVideoForRemoveAds":0})");
    SaveData changed;
    changed.onVibra = false;
    changed.tut2 = true;
    changed.session = 9;
    changed.hightestLevel = -4;
    EXPECT_EQ(SaveData::parse(changed.toJson()), changed);
}

// Covers broken JSON, valid JSON of the wrong shape, numbers too large for a double, and brackets
// nested 100000 deep, which must not exhaust the stack. Each one has to give exactly one error
// line, however bad the text is.
TEST(SaveDataTest, TextThatIsNotARecordGivesTheDefaultsWithOneLineNamingIt) {
    const std::string texts[] = {"{not json", "42", R"(["onVibra"])", "[1e999]", R"({"onVibra": 1e999})",
                                 std::string(100000, '[') + std::string(100000, ']')};
    for (const std::string& text : texts) {
        engine::LogCapture log;
        // Starts as the opposite of the expected result, so parse has to write it.
        bool clean = true;
        EXPECT_EQ(SaveData::parse(text, &clean), SaveData{}) << text.substr(0, 20);
        EXPECT_FALSE(clean);
        ASSERT_EQ(log.errors().size(), 1u) << text.substr(0, 20);
        EXPECT_NE(log.errors()[0].find("savedata"), std::string::npos) << log.errors()[0];
    }
}

// An empty list counts as no record, unlike the list with content in the test above, which is an
// error.
TEST(SaveDataTest, EmptyTextAndAnEmptyListMeanNoRecordAndSayNothing) {
    for (const char* text : {"", "  ", "[]", " [] "}) {
        engine::LogCapture log;
        bool clean = false;
        EXPECT_EQ(SaveData::parse(text, &clean), SaveData{});
        EXPECT_TRUE(clean);
        EXPECT_TRUE(log.errors().empty()) << text;
    }
}

// One bad member costs only itself. 3000000000 is above 2147483647 and would wrap to -1294967296,
// so session keeps its default 0. An unknown member is reported and otherwise ignored.
TEST(SaveDataTest, AMemberOfTheWrongTypeKeepsItsDefaultAndTheRestIsRead) {
    engine::LogCapture log;
    SaveData d = SaveData::parse(
        R"({"onVibra": "no", "showBlood": false, "session": 3000000000, "tut1": true, "offmusci": true})");
    EXPECT_TRUE(d.onVibra);
    EXPECT_FALSE(d.showBlood);
    EXPECT_EQ(d.session, 0) << "past the 32-bit range is the wrong kind, not a wrapped count";
    EXPECT_TRUE(d.tut1);
    EXPECT_TRUE(log.contains("savedata.onVibra is string"));
    EXPECT_TRUE(log.contains("savedata.session"));
    EXPECT_TRUE(log.contains("savedata has no member \"offmusci\""));
}

TEST(SaveMoreGameTest, ReadsTheOpenedIndexesAndDropsWhatIsNotAnInteger) {
    EXPECT_EQ(SaveMoreGame::parse(R"({"indexClicked":[3,1,4]})").indexClicked, (std::vector<int>{3, 1, 4}));
    engine::LogCapture log;
    bool clean = true;
    // Two of the four items are integers and are kept in their order. The text and the 1.5 are
    // dropped with one error line each, and the record no longer counts as clean.
    auto r = SaveMoreGame::parse(R"({"indexClicked":[2,"x",1.5,7]})", &clean);
    EXPECT_EQ(r.indexClicked, (std::vector<int>{2, 7}));
    EXPECT_FALSE(clean);
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(SaveMoreGame::parse("[]").indexClicked.size(), 0u);
    EXPECT_EQ(SaveMoreGame{}.toJson(), R"({"indexClicked":[]})");
}

// Each round acts as one run of the game: load, count, then close and reopen the file. The
// switches must still be on after the first record is written, not only while there is none.
TEST_F(SaveRecordsTest, AFreshInstallCountsEveryStartWithTheSwitchesOn) {
    for (int start = 1; start <= 3; ++start) {
        SavedRecords::load();
        SavedRecords::countSession();
        reopen();
        SaveData back = SaveData::parse(store->GetString("savedata"));
        EXPECT_TRUE(back.onVibra);
        EXPECT_TRUE(back.showBlood);
        EXPECT_EQ(back.session, start);
    }
}

TEST_F(SaveRecordsTest, SessionCountStopsAtTheLimit) {
    SaveData near;
    near.session = engine::kInt32Max;
    store->SetString("savedata", near.toJson());
    SavedRecords::load();
    // One more than 2147483647 would overflow a signed int, so the count stays where it is. The
    // second store sees the value only if countSession saved it.
    SavedRecords::countSession();
    EXPECT_EQ(SaveData::parse(saved()->GetString("savedata")).session, engine::kInt32Max);
}

// Reads are answered from memory until load() is called, so text written directly to the store
// goes unnoticed until then.
TEST_F(SaveRecordsTest, TheRecordIsParsedOnceAndHeldInMemory) {
    store->SetString("savedata", R"({"onVibra": false})");
    EXPECT_FALSE(SavedRecords::saveData().onVibra);
    store->SetString("savedata", R"({"onVibra": true})");  // behind the records' back
    for (int hit = 0; hit < 3; ++hit) EXPECT_FALSE(SavedRecords::saveData().onVibra);
    SavedRecords::load();
    EXPECT_TRUE(SavedRecords::saveData().onVibra);
}

TEST_F(SaveRecordsTest, ASwitchChangeIsSavedAtOnce) {
    // The parameter type of the function decides which of the two records is changed. Both are
    // read back through a second store while the first is still open, so the save cannot have come
    // from closing it.
    SavedRecords::change([](SaveData& d) { d.showBlood = false; });
    SavedRecords::change([](SaveMoreGame& m) { m.indexClicked.push_back(5); });
    auto other = saved();
    EXPECT_FALSE(SaveData::parse(other->GetString("savedata")).showBlood);
    EXPECT_EQ(SaveMoreGame::parse(other->GetString("savemoregame")).indexClicked, (std::vector<int>{5}));
}

TEST_F(SaveRecordsTest, ANewStoreIsReadAfresh) {
    store->SetString("savedata", R"({"showBlood": false})");
    store->Save();
    EXPECT_FALSE(SavedRecords::saveData().showBlood);
    // A store with no file and no record, so showBlood comes back as its default, true, while the
    // record held from the first store says false.
    engine::SettingsStore memory;
    engine::Prefs::use(&memory);
    EXPECT_TRUE(SavedRecords::saveData().showBlood) << "another store's record is not served from memory";
    // Puts the fixture's store back before the local one is destroyed, so Prefs is not left
    // pointing at it.
    engine::Prefs::use(store.get());
}

// The text is cut off in the middle of a value. Reading it gives the defaults and one error, and
// the first change then moves the old text to "savedata.kept" before writing the new record, so
// nothing the player had is overwritten for good.
TEST_F(SaveRecordsTest, AnUnreadableRecordIsKeptAsideBeforeItIsReplaced) {
    store->SetString("savedata", "{\"onVibra\": fals");
    store->Save();
    reopen();
    engine::LogCapture log;
    EXPECT_TRUE(SavedRecords::saveData().onVibra);
    EXPECT_EQ(log.count("savedata record is not valid JSON"), 1);
    SavedRecords::change([](SaveData& d) { d.onVibra = false; });
    auto other = saved();
    EXPECT_EQ(other->GetString("savedata.kept"), "{\"onVibra\": fals");
    EXPECT_FALSE(SaveData::parse(other->GetString("savedata")).onVibra);
}

// A counter at its limit stays there instead of wrapping round. The two key names are pinned too,
// because existing saves are stored under them.
TEST(DataParamTest, CountersSaturateAndResetClearsThem) {
    DataParam::countShowInter = engine::kInt32Max;
    DataParam::countInter();
    EXPECT_EQ(DataParam::countShowInter, engine::kInt32Max);
    DataParam::countVideo();
    EXPECT_EQ(DataParam::countShowVideo, 1);
    EXPECT_EQ(DataParam::SAVEDATA, "savedata");
    EXPECT_EQ(DataParam::SAVEMOREGAME, "savemoregame");
    DataParam::reset();
    EXPECT_EQ(DataParam::countShowInter, 0);
    EXPECT_EQ(DataParam::countShowVideo, 0);
}

// Each static is first moved away from its default, so a reset that misses one is caught.
// CheckBlood::blood goes back to true, not to false like the other flags.
TEST_F(SaveRecordsTest, OneCallResetsTheGamesStatics) {
    store->SetString("savedata", R"({"showBlood": false})");
    ASSERT_FALSE(SavedRecords::saveData().showBlood);
    CoinManager::coin = 77;
    BadLogic::playing = true;
    BadLogic::nameMap = 4;
    DataParam::countShowVideo = 3;
    LevelTable::loadDoneLevel = true;
    CheckBlood::blood = false;

    resetStatics();
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_FALSE(BadLogic::playing);
    EXPECT_EQ(BadLogic::nameMap, 0);
    EXPECT_EQ(DataParam::countShowVideo, 0);
    EXPECT_FALSE(LevelTable::loadDoneLevel);
    EXPECT_TRUE(CheckBlood::blood);
    // The store stays installed through the reset, so true can only be read if the held record,
    // which said false, was dropped.
    store->SetString("savedata", R"({"showBlood": true})");
    EXPECT_TRUE(SavedRecords::saveData().showBlood) << "the held record is read again";
}

} // namespace

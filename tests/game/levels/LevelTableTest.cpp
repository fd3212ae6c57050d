/*
 * Checks how a level table is read from text and which source it comes from:
 * LevelTable::LoadInfoLevel takes the downloaded text in wwwLevel when CreateLevel can use it and
 * otherwise reads the built-in copy, which ReadFromLocal reads directly. The results live in
 * static members, so the tests reset them around their work. One fixture points the content root
 * at a temporary folder to control the built-in copy; the last two tests read the shipped content
 * and compare its table with the map list and the level templates.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/log/Debug.h"
#include "game/GameComponents.h"
#include "game/GameStatics.h"
#include "game/levels/CreateLevel.h"
#include "game/levels/LevelTable.h"
#include "game/levels/MapCatalogue.h"
#include "game/levels/MapManager.h"

using engine::LogCapture;

namespace {

TEST(CreateLevelTest, ParsesWritesAndRefusesBadShapes) {
    auto table = CreateLevel::parse(R"({"version": "1.2", "info": [{"level": 1, "prefab": 3}, {"level": 2, "prefab": 1}]})");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->version, "1.2");
    ASSERT_EQ(table->info.size(), 2u);
    EXPECT_EQ(table->info[0].prefab, 3);
    EXPECT_EQ(table->info[1].level, 2);
    // The comparison is on exact text: compact, with version before info and level before prefab,
    // so a change in member order or spacing fails here.
    EXPECT_EQ(table->toJson(), R"({"version":"1.2","info":[{"level":1,"prefab":3},{"level":2,"prefab":1}]})");

    auto sparse = CreateLevel::parse(R"({"info": [{"prefab": 2}], "extra": true})");
    ASSERT_TRUE(sparse) << "members are matched by name; absent ones keep their defaults";
    EXPECT_EQ(sparse->version, "0.1");
    EXPECT_EQ(sparse->info[0].level, 0);
    EXPECT_EQ(sparse->info[0].prefab, 2);

    // Each text breaks one rule: cut-off JSON, a root that is not an object, a version that is not
    // a string, an info that is not an array, an entry that is not an object, and a prefab that is
    // a string, a fraction or too large for a 32-bit int (99999999999 against 2147483647). One bad
    // entry refuses the whole table.
    for (const char* bad : {"{\"version\": ", "[1, 2]", "42", R"({"version": 3})", R"({"info": {"level": 1}})",
                            R"({"info": [7]})", R"({"info": [{"prefab": "2"}]})", R"({"info": [{"prefab": 1.5}]})",
                            R"({"info": [{"prefab": 99999999999}]})"}) {
        // Declared inside the loop so that a message left by an earlier text cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_FALSE(CreateLevel::parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // Whitespace around the text does not count, so blank text and a padded [] both pass;
    // whitespace between the brackets does count.
    for (const char* none : {"", "[]", "  \n", " [] \n"}) EXPECT_TRUE(CreateLevel::isNoTable(none)) << none;
    EXPECT_FALSE(CreateLevel::isNoTable("[ ]")) << "only the exact text [] means no table";
}

// A content folder of its own, holding only the built-in table under test.
struct LevelTableTest : ::testing::Test {
    // The old root is saved before the switch so that TearDown can restore it. The process id in
    // the folder name keeps test processes that run side by side apart.
    void SetUp() override {
        resetStatics();
        previousRoot = engine::Content::root();
        dir = std::filesystem::temp_directory_path() / ("ragfall-leveltable-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Content::setRoot(dir.string());
    }
    void TearDown() override {
        engine::Content::setRoot(previousRoot);
        std::filesystem::remove_all(dir);
        resetStatics();
    }
    // Opening the stream truncates the file, so a second call replaces the text. The temporary
    // stream closes at the end of the statement, which puts the text on disk before a test reads
    // it.
    void builtIn(const std::string& text) { std::ofstream(dir / LevelTable::kBuiltInName) << text; }

    std::filesystem::path dir;
    std::string previousRoot;
};

const std::string kVer = std::string("ver") + RAGFALL_VERSION;
const std::string kBuiltIn = R"({"version": "local", "info": [{"level": 1, "prefab": 1}, {"level": 2, "prefab": 2}]})";

TEST_F(LevelTableTest, DownloadedTableWinsAndKeepsItsVersion) {
    builtIn(kBuiltIn);
    // One entry here against two in the built-in copy, so both the size and the version tell which
    // source was used.
    LevelTable::wwwLevel = R"({"version": "7.0", "info": [{"level": 1, "prefab": 3}]})";
    LogCapture log;
    LevelTable::LoadInfoLevel();
    EXPECT_TRUE(LevelTable::loadDoneLevel);
    EXPECT_FALSE(LevelTable::jsonError);
    EXPECT_EQ(LevelTable::createLevel.version, "7.0");
    ASSERT_EQ(LevelTable::createLevel.info.size(), 1u);
    EXPECT_EQ(LevelTable::createLevel.info[0].prefab, 3);
    EXPECT_TRUE(log.contains("ko  loi"));
    EXPECT_TRUE(log.contains("verrsion:7.0"));
    EXPECT_FALSE(log.contains("=======Load info level from local"));
}

TEST_F(LevelTableTest, UnusableDownloadsFallBackToTheBuiltInCopy) {
    struct Case {
        const char* www;
        // False for the two texts that mean no table, which is not an error; true for text that
        // parse refuses, be it HTML or JSON of the wrong shape.
        bool jsonError;
    } cases[] = {{"", false}, {"[]", false}, {"<html>502</html>", true}, {R"({"info": "x"})", true}};
    builtIn(kBuiltIn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.www);
        resetStatics();
        LevelTable::wwwLevel = c.www;
        LogCapture log;
        LevelTable::LoadInfoLevel();
        EXPECT_TRUE(LevelTable::loadDoneLevel);
        EXPECT_EQ(LevelTable::jsonError, c.jsonError);
        // The success line "ko  loi" contains "loi" as well, so for the first two cases this also
        // shows that no success was logged.
        EXPECT_EQ(log.contains("loi"), c.jsonError);
        EXPECT_EQ(LevelTable::createLevel.version, kVer) << "a table from the built-in copy carries the game's version";
        EXPECT_EQ(LevelTable::createLevel.info.size(), 2u);
        EXPECT_TRUE(log.contains("=======Load info level from local"));
        EXPECT_TRUE(log.contains("verrsion:" + kVer));
    }
}

TEST_F(LevelTableTest, BrokenOrMissingBuiltInCopyKeepsTheTableAndStillSettles) {
    struct Case {
        const char* text;  // nullptr: no file at all
        const char* logged;
    } cases[] = {{"", nullptr}, {"[]", nullptr}, {"{\"info\": [", "not valid JSON"}, {nullptr, "is missing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        resetStatics();
        // The folder lasts for the whole test, so the file of the case before must go or the
        // no-file case would still find one. Removing a file that does not exist is not an error.
        std::filesystem::remove(dir / LevelTable::kBuiltInName);
        if (c.text) builtIn(c.text);
        // Planted so that a failed read can be seen to leave the entries alone, while the version
        // is still replaced and loadDoneLevel still set, which code waiting for the table depends
        // on.
        LevelTable::createLevel.info = {{1, 2}};
        LogCapture log;
        LevelTable::ReadFromLocal();
        EXPECT_TRUE(LevelTable::loadDoneLevel);
        EXPECT_EQ(LevelTable::createLevel.version, kVer);
        ASSERT_EQ(LevelTable::createLevel.info.size(), 1u) << "the table stays as it was";
        EXPECT_EQ(LevelTable::createLevel.info[0].prefab, 2);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

TEST(BuiltInLevelTableTest, ShippedCopyMapsEverySlotToATemplate) {
    resetStatics();
    LevelTable::ReadFromLocal();
    const auto& info = LevelTable::createLevel.info;
    ASSERT_GE(info.size(), 3u);
    for (std::size_t k = 0; k < info.size(); ++k) {
        // Levels count from 1 in slot order, so slot 0 holds level 1. Prefab counts from 1 too, so
        // 0 would name no template.
        EXPECT_EQ(info[k].level, static_cast<int>(k) + 1);
        EXPECT_GE(info[k].prefab, 1);
    }
    resetStatics();
}

// Appending a level template shifts nothing, but a slot pointing at the wrong template plays a
// different level than its button names: each slot's name must be its template's.
TEST(BuiltInLevelTableTest, EverySlotPlaysTheTemplateItsMapListEntryNames) {
    resetStatics();
    LevelTable::ReadFromLocal();
    const auto& info = LevelTable::createLevel.info;
    const MapCatalogue catalogue = MapCatalogue::load();
    // There is no LevelFixture here, so the component readers are registered by hand before the
    // library is asked for templates.
    registerGameComponents(engine::ComponentRegistry::instance());
    ASSERT_EQ(catalogue.maps.size(), info.size()) << "one map list entry per slot";
    auto manager = engine::TemplateLibrary::get(MapManager::kTemplate);
    ASSERT_TRUE(manager);
    const nlohmann::json& maps = manager->data().at("components").at(0).at("Maps");
    for (std::size_t k = 0; k < info.size(); ++k) {
        // Guards the index below: prefab 3 reads maps[2], so a prefab equal to the list's size is
        // the last valid one.
        ASSERT_LE(info[k].prefab, static_cast<int>(maps.size())) << "slot " << k;
        auto level = engine::TemplateLibrary::get(maps[static_cast<std::size_t>(info[k].prefab - 1)].get<std::string>());
        ASSERT_TRUE(level) << "slot " << k;
        EXPECT_EQ(level->data().value("name", ""), catalogue.maps[k].name) << "slot " << k;
    }
    resetStatics();
}

} // namespace

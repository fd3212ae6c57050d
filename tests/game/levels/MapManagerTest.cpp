/*
 * Checks how MapManager picks and builds a level: the slot in BadLogic::nameMap selects an entry
 * of the level table, its prefab selects a template from the manager's list, and a step that
 * cannot be used leads to the first template. The fixtures build on LevelFixture; two of them
 * first switch to an altered copy of the shipped content and clear the template library so that
 * the change is seen. Slot and table are static, so a test sets or resets them before it builds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "game/GameStatics.h"
#include "game/levels/MapConfigScript.h"
#include "game/levels/MapManager.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/CameraEffectBeforeGame.h"
#include "LevelFixture.h"

using engine::LogCapture;

namespace {

struct MapManagerTest : LevelFixture {
    // createInScene takes no slot, so nameMap is set first. The camera belongs to the current
    // world and is made anew on each call; after freshWorld the old pointer must not be used.
    MapManager* build(int nameMap) {
        BadLogic::nameMap = nameMap;
        camera = world->createGameObject("CameraEffect")->addComponent<CameraEffectBeforeGame>();
        return MapManager::createInScene(*world, camera);
    }
    CameraEffectBeforeGame* camera = nullptr;
};

TEST_F(MapManagerTest, TableEntryPicksTheTemplateAndAnythingUnusableFallsBackToTheFirst) {
    struct Case {
        int nameMap;
        const char* level;
    } cases[] = {
        {0, "LEDGE TOWER"},   {1, "SIMPLE STAIRS"}, {2, "LONG RAMP"},
        {3, "SIMPLE STAIRS"},  // prefab 0
        {4, "SIMPLE STAIRS"},  // prefab beyond the templates
        {5, "SIMPLE STAIRS"},  // no entry
        {-1, "SIMPLE STAIRS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nameMap);
        resetStatics();
        freshWorld();
        // The entry at index nameMap decides: slot 0 has prefab 3 and gets the third template,
        // slot 2 has prefab 2 and gets the second. The order differs from the slots' own, so
        // ignoring the table would show. Slots 5 and -1 lie outside the five entries.
        LevelTable::createLevel.info = {{1, 3}, {2, 1}, {3, 2}, {4, 0}, {5, 1000}};
        // Marks the table as settled; otherwise the manager would read the built-in copy over the
        // entries set above.
        LevelTable::loadDoneLevel = true;
        LogCapture log;
        MapManager* m = build(c.nameMap);
        ASSERT_NE(m, nullptr);
        // The manager keeps the slot it was asked for, even when the level built is the fallback.
        EXPECT_EQ(m->indexMap, c.nameMap);
        EXPECT_TRUE(log.contains("===== index:" + std::to_string(c.nameMap)));
        ASSERT_TRUE(m->map);
        EXPECT_EQ(m->map->name, c.level);
        EXPECT_EQ(m->map->transform().position(), (engine::Vector3{0, 0, 0}));
        EXPECT_EQ(MapManager::Instance.get(), m);

        auto* config = m->map->getComponent<MapConfigScript>();
        ASSERT_TRUE(config && config->_Center);
        // The zoomed-out camera must take its centre and size from the level just built, so a
        // fallback level brings its own view.
        EXPECT_FLOAT_EQ(camera->posZoomOut.x, config->_Center->position().x);
        EXPECT_FLOAT_EQ(camera->posZoomOut.y, config->_Center->position().y);
        EXPECT_FLOAT_EQ(camera->sizeCamOut, config->sizeCam);
        ASSERT_TRUE(m->startPoint);
        EXPECT_EQ(m->startPoint->gameObject().name, "PlayerStart");
    }
}

TEST_F(MapManagerTest, WithoutATableEveryMapBuildsTheFirstTemplate) {
    // Only the entries are emptied. The fixture has already settled the table, so the manager does
    // not read the built-in copy again.
    LevelTable::createLevel = CreateLevel{};
    MapManager* m = build(1);
    ASSERT_TRUE(m && m->map);
    EXPECT_EQ(m->map->name, "SIMPLE STAIRS");
    // -1 stands for no usable entry and must not be used as an index into the templates.
    EXPECT_EQ(m->templateIndexFor(0), -1);
}

// Opened straight into the attempt scene (no loading screen settled the table): the built-in
// table is read then.
TEST_F(MapManagerTest, UnsettledTableIsReadFromTheBuiltInCopyAndGivesEachMapItsOwnLevel) {
    std::vector<std::string> names;
    for (int map = 0; map < 3; ++map) {
        // Undoes the table that the fixture's SetUp read, so that each build has to load it by
        // itself.
        resetStatics();
        freshWorld();
        MapManager* m = build(map);
        ASSERT_TRUE(m && m->map);
        names.push_back(m->map->name);
        EXPECT_TRUE(LevelTable::loadDoneLevel);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"SIMPLE STAIRS", "LONG RAMP", "LEDGE TOWER"}));
}

} // namespace

namespace {

// A copy of the shipped content without the level list.
struct MapManagerWithoutListTest : MapManagerTest {
    // The root must change before the base SetUp, which reads the built-in table from it. The
    // library is cleared because a list loaded by an earlier test could otherwise still be served
    // after its file is gone.
    void SetUp() override {
        namespace fs = std::filesystem;
        copy = fs::temp_directory_path() / ("ragfall-nolist-" + std::to_string(::getpid()));
        fs::copy(engine::Content::root(), copy, fs::copy_options::recursive);
        fs::remove(copy / "templates/levels/MapManager.json");
        previous = engine::Content::root();
        engine::Content::setRoot(copy.string());
        engine::TemplateLibrary::clear();
        MapManagerTest::SetUp();
    }
    // The world goes first, while its content still exists; then the root is restored and the
    // library cleared, so that later tests do not get templates from this copy. The folder is
    // deleted last.
    void TearDown() override {
        MapManagerTest::TearDown();
        engine::Content::setRoot(previous);
        engine::TemplateLibrary::clear();
        std::filesystem::remove_all(copy);
    }
    std::filesystem::path copy;
    std::string previous;
};

TEST_F(MapManagerWithoutListTest, AMissingLevelListBuildsTheFirstLevelForEveryMap) {
    // Slot 0 gets the first level in any case; slot 2 would normally get the third, so it is the
    // one that shows the fallback.
    for (int nameMap : {0, 2}) {
        freshWorld();
        LogCapture log;
        MapManager* m = build(nameMap);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(log.contains("levels/MapManager not loaded; every map builds the first level (levels/SimpleStairs)"));
        ASSERT_TRUE(m->map);
        EXPECT_EQ(m->map->name, "SIMPLE STAIRS");
        ASSERT_TRUE(m->startPoint);
    }
}

} // namespace

namespace {

// A copy of the shipped content whose list names a missing level and whose third level no longer
// parses: levels are read only when built, and only a bad list entry is named up front.
struct MapManagerLazyLevelsTest : MapManagerTest {
    // Prepares two different failures: LedgeTower.json exists but does not parse, while
    // levels/Nowhere is listed without a file. Both writes replace files in the copy and come
    // before the library is cleared and the base SetUp runs.
    void SetUp() override {
        namespace fs = std::filesystem;
        copy = fs::temp_directory_path() / ("ragfall-lazylevels-" + std::to_string(::getpid()));
        fs::copy(engine::Content::root(), copy, fs::copy_options::recursive);
        std::ofstream(copy / "templates/levels/LedgeTower.json") << "{ not json";
        std::ofstream(copy / "templates/levels/MapManager.json")
            << R"({"version": 1, "name": "MapManager", "active": false, "components": [{"type": "MapManager",
                  "Maps": ["levels/SimpleStairs", "levels/LongRamp", "levels/LedgeTower", "levels/Nowhere"]}]})";
        previous = engine::Content::root();
        engine::Content::setRoot(copy.string());
        engine::TemplateLibrary::clear();
        MapManagerTest::SetUp();
    }
    void TearDown() override {
        MapManagerTest::TearDown();
        engine::Content::setRoot(previous);
        engine::TemplateLibrary::clear();
        std::filesystem::remove_all(copy);
    }
    std::filesystem::path copy;
    std::string previous;
};

TEST_F(MapManagerLazyLevelsTest, OnlyThePlayedLevelIsReadAndAnUnreadableOneFallsBackToTheFirst) {
    // Slot 0 leads to prefab 2, the intact LongRamp; slot 1 to prefab 3, the unreadable
    // LedgeTower; slot 2 to prefab 4, the missing Nowhere.
    LevelTable::createLevel.info = {{1, 2}, {2, 3}, {3, 4}};
    LevelTable::loadDoneLevel = true;
    {
        // The block limits this capture to the first build, so the check for LedgeTower is not
        // disturbed by the loop below, which does try to read it.
        LogCapture log;
        MapManager* m = build(0);
        ASSERT_TRUE(m && m->map);
        EXPECT_EQ(m->map->name, "LONG RAMP");
        EXPECT_TRUE(log.contains("no level template \"levels/Nowhere\""));
        EXPECT_FALSE(log.contains("LedgeTower")) << "a level nobody plays was read";
    }
    for (int nameMap : {1, 2}) {
        SCOPED_TRACE(nameMap);
        // Only the world is renewed. A call to resetStatics here would drop the table set above,
        // which both slots still need.
        freshWorld();
        LogCapture log;
        MapManager* m = build(nameMap);
        ASSERT_TRUE(m && m->map);
        EXPECT_EQ(m->map->name, "SIMPLE STAIRS");
        EXPECT_TRUE(log.contains("has no usable table entry; using the first level"));
    }
}

} // namespace

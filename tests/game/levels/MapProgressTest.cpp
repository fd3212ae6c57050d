// A map's best score and level points follow it to its new slot when the map list is reordered,
// whether the store recorded the order it was written under or predates that record.
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "game/levels/MapCatalogue.h"
#include "game/levels/MapProgress.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/persistence/PersistenceFixture.h"

namespace {

MapCatalogue listOf(std::vector<std::string> names, std::vector<std::string> former = {}) {
    MapCatalogue c;
    c.maps.clear();
    for (auto& n : names) c.maps.push_back({n, 0});
    c.formerOrder = std::move(former);
    return c;
}

struct MapProgressTest : PersistenceFixture {
    void play(int slot, int best, int points) {
        Saved::set(Keys::BESTSCORE(slot), best);
        Saved::set(Keys::Level(slot), points);
    }
    /// Best score and level points of `slot`, read from the file.
    std::pair<int, int> onFile(int slot) {
        reopen();
        return {Saved::get(Keys::BESTSCORE(slot)), Saved::get(Keys::Level(slot))};
    }
};

TEST_F(MapProgressTest, AStoreWithoutARecordedOrderMovesFromTheFormerOrder) {
    play(0, 100, 10);
    play(1, 200, 20);
    play(2, 300, 30);
    Saved::save();
    engine::LogCapture log;
    // B and C swap; D is new in the last slot, where C was.
    MapProgress::follow(listOf({"SIMPLE STAIRS", "C", "B", "D"}, {"SIMPLE STAIRS", "B", "C"}));
    EXPECT_TRUE(log.contains("the progress of 2 of 4 maps moved"));
    EXPECT_EQ(onFile(0), std::make_pair(100, 10)) << "a map in its slot keeps its values";
    EXPECT_EQ(onFile(1), std::make_pair(300, 30)) << "C";
    EXPECT_EQ(onFile(2), std::make_pair(200, 20)) << "B";
    EXPECT_EQ(onFile(3), std::make_pair(0, 0)) << "D";
    EXPECT_EQ(Saved::get(Keys::MapOrder), "SIMPLE STAIRS\nC\nB\nD\n");

    // The order is recorded now: the former order no longer applies and nothing moves again.
    MapProgress::follow(listOf({"SIMPLE STAIRS", "C", "B", "D"}, {"SIMPLE STAIRS", "B", "C"}));
    EXPECT_EQ(onFile(1), std::make_pair(300, 30));
    EXPECT_EQ(onFile(2), std::make_pair(200, 20));
}

TEST_F(MapProgressTest, ARecordedOrderThatChangedMovesAndClearsWhatBelongsToAnotherMap) {
    MapProgress::follow(listOf({"SIMPLE STAIRS", "B", "C", "D"}));
    play(1, 200, 20);
    play(3, 400, 40);
    Saved::save();
    // D moves up to slot 1; B leaves the list; C has no values, so its new slot 3 is cleared.
    MapProgress::follow(listOf({"SIMPLE STAIRS", "D", "E", "C"}));
    EXPECT_EQ(onFile(1), std::make_pair(400, 40)) << "D";
    EXPECT_EQ(onFile(2), std::make_pair(0, 0)) << "E is new";
    EXPECT_EQ(onFile(3), std::make_pair(0, 0)) << "C had nothing; D's values are not left behind for it";
}

TEST_F(MapProgressTest, AFreshStoreOnlyRecordsTheOrder) {
    MapProgress::follow(listOf({"SIMPLE STAIRS", "C", "B"}, {"SIMPLE STAIRS", "B", "C"}));
    reopen();
    EXPECT_EQ(Saved::get(Keys::MapOrder), "SIMPLE STAIRS\nC\nB\n");
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(Saved::has(Keys::BESTSCORE(slot))) << slot;
        EXPECT_FALSE(Saved::has(Keys::Level(slot))) << slot;
    }
}

TEST_F(MapProgressTest, AMapListThatLeavesMapsOutForOneStartCostsThemNothing) {
    const std::vector<std::string> full{"SIMPLE STAIRS", "B", "C", "D"};
    struct Case {
        const char* what;
        std::vector<std::string> shortList;
    };
    const Case cases[] = {
        {"an unreadable list gives only the first map", {"SIMPLE STAIRS"}},
        {"a bad entry is left out and the next map moves up", {"SIMPLE STAIRS", "B", "D"}},
        {"the list is cut short", {"SIMPLE STAIRS", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        Saved::set(Keys::MapOrder, "");
        for (int slot = 0; slot < 4; ++slot) play(slot, 100 * (slot + 1), 10 * (slot + 1));
        MapProgress::follow(listOf(full));
        Saved::save();
        MapProgress::follow(listOf(c.shortList));
        MapProgress::follow(listOf(full));
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(onFile(slot), std::make_pair(100 * (slot + 1), 10 * (slot + 1))) << full[slot];
    }
}

} // namespace

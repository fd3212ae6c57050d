// The map list's catalogue: names, prices and video maps read by name, with the first map always
// "SIMPLE STAIRS" and free, and every bad entry named and left out.
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "game/levels/MapCatalogue.h"

// Runs on the shipped list, so it binds whoever edits that file: each price must be strictly
// higher than the one before, and two equal prices fail.
TEST(MapCatalogueTest, TheShippedListStartsWithTheFreeFirstMapAndListsPricesInOrder) {
    MapCatalogue c = MapCatalogue::load();
    ASSERT_GE(c.maps.size(), 3u);
    EXPECT_EQ(c.maps[0].name, "SIMPLE STAIRS");
    EXPECT_EQ(c.maps[0].price, 0);
    for (std::size_t i = 1; i < c.maps.size(); ++i) EXPECT_GT(c.maps[i].price, c.maps[i - 1].price) << c.maps[i].name;
    // Video maps are indices counted from 0, and map 0 is free already, so 1 is the lowest useful
    // one.
    for (int m : c.unlockByVideo) EXPECT_GE(m, 1);
}

TEST(MapCatalogueTest, BadFilesAndEntriesAreNamedAndLeftOut) {
    struct Case {
        const char* name;
        const char* text;
        // Maps left after parsing, the first one included. Unreadable text still gives 1, and a
        // list holding only "HILL" gives 2 because "SIMPLE STAIRS" is put in front. A nameless
        // entry is dropped, but one with a bad price stays.
        std::size_t maps;
        // With two maps, [1, 0, 7] keeps only 1: 0 is the free first map and 7 is past the end.
        // The line expected for it names position 1, where the 0 stands.
        std::vector<int> videos;
        const char* line;
    } cases[] = {
        {"not JSON", "{", 1, {}, "not a JSON object"},
        {"another version", R"({"version": 2, "maps": []})", 1, {}, "version must be 1"},
        {"no first map", R"({"version": 1, "maps": [{"name": "HILL", "price": 9}]})", 2, {}, "the first map must be"},
        {"a nameless entry", R"({"version": 1, "maps": [{"name": "SIMPLE STAIRS"}, {"price": 3}]})", 1, {},
         "\"name\" must be a non-empty string"},
        {"a negative price", R"({"version": 1, "maps": [{"name": "SIMPLE STAIRS"}, {"name": "A", "price": -5}]})", 2, {},
         "\"price\" must be an integer"},
        {"a video map out of range", R"({"version": 1, "maps": [{"name": "SIMPLE STAIRS"}, {"name": "A"}], "unlockByVideo": [1, 0, 7]})",
         2, {1}, "unlockByVideo[1]"},
        {"a misspelt member", R"({"version": 1, "maps": [{"name": "SIMPLE STAIRS", "prise": 3}]})", 1, {},
         "unknown member \"prise\""},
        {"a former order that is not names", R"({"version": 1, "maps": [{"name": "SIMPLE STAIRS"}], "formerOrder": ["A", 2]})",
         1, {}, "\"formerOrder\" must be an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        MapCatalogue catalogue = MapCatalogue::parse(c.text, "maps.json");
        EXPECT_EQ(catalogue.maps.size(), c.maps);
        EXPECT_EQ(catalogue.maps.front().name, "SIMPLE STAIRS");
        EXPECT_EQ(catalogue.maps.front().price, 0);
        EXPECT_EQ(catalogue.unlockByVideo, c.videos);
        // One element that is not a name empties the whole former order, though "A" before it is
        // valid.
        EXPECT_TRUE(catalogue.formerOrder.empty());
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
}

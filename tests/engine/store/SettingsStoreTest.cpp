// Values, defaults, types, limits and the single-transaction Save() of the settings store.
#include "engine/log/Debug.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

namespace {

using engine::SettingsStore;
using storetest::RawDb;
using storetest::TempDir;
using Value = std::variant<std::int32_t, float, std::string>;

// The tests check which values a SettingsStore returns and when they reach its file. An Entry
// pairs a key with a value of one of the three stored types; put picks the setter from the type
// held, and expectHolds checks the matching getter as well as the defaults from the other two. A
// second store opened on the same path shows what was really written, while a RawDb looks into the
// table directly or makes a Save() fail through a trigger. pendingCount() ties these together: it
// tells how many changed keys still wait for a successful save.
struct Entry {
    std::string key;
    Value value;
};

// The type held by the variant decides, not the number: 2.0f goes through SetFloat and is stored
// as a float. The last branch takes for granted that only a string is left; std::get would throw
// for a fourth type added to Value.
void put(SettingsStore& store, const Entry& e) {
    if (const auto* i = std::get_if<std::int32_t>(&e.value)) store.SetInt(e.key, *i);
    else if (const auto* f = std::get_if<float>(&e.value)) store.SetFloat(e.key, *f);
    else store.SetString(e.key, std::get<std::string>(e.value));
}

// Defaults that no entry below uses, so a returned default cannot pass for a stored value.
constexpr std::int32_t kIntDefault = -77;
constexpr float kFloatDefault = -7.25f;
const std::string kStringDefault = "<default>";

/// The stored value comes back through its own getter, and the other two getters give their defaults.
void expectHolds(const SettingsStore& store, const Entry& e) {
    // A key can be as long as kMaxKeyBytes, so the trace shows its first 40 bytes at most.
    SCOPED_TRACE("key " + e.key.substr(0, 40));
    EXPECT_TRUE(store.HasKey(e.key));
    if (const auto* i = std::get_if<std::int32_t>(&e.value)) {
        EXPECT_EQ(store.GetInt(e.key, kIntDefault), *i);
        EXPECT_EQ(store.GetInt(e.key), *i);
    } else {
        EXPECT_EQ(store.GetInt(e.key, kIntDefault), kIntDefault);
        // A key that holds another type reads like a missing one: no conversion takes place, and
        // without a default argument the result is 0.
        EXPECT_EQ(store.GetInt(e.key), 0);
    }
    if (const auto* f = std::get_if<float>(&e.value)) {
        float got = store.GetFloat(e.key, kFloatDefault);
        // NaN is unequal even to itself, so it gets its own check. The other floats are compared
        // by their bits, because == cannot tell -0.0f (0x80000000) from 0.0f (0x00000000).
        if (std::isnan(*f)) EXPECT_TRUE(std::isnan(got));
        else EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(*f)) << got << " vs " << *f;
    } else {
        EXPECT_EQ(store.GetFloat(e.key, kFloatDefault), kFloatDefault);
        EXPECT_EQ(store.GetFloat(e.key), 0.0f);
    }
    if (const auto* s = std::get_if<std::string>(&e.value)) {
        EXPECT_EQ(store.GetString(e.key, kStringDefault), *s);
    } else {
        EXPECT_EQ(store.GetString(e.key, kStringDefault), kStringDefault);
        EXPECT_EQ(store.GetString(e.key), "");
    }
}

// Each key appears once, because a test compares pendingCount() with the number of entries. The
// explicit length 12 of "before\0after" keeps the nul and the five letters after it, which a plain
// literal would lose.
std::vector<Entry> everyKindOfValue() {
    return {
        {"zero", 0},
        {"COIN", 1250},
        {"negative", -1},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"float zero", 0.0f},
        {"float negative zero", -0.0f},
        {"whole float", 2.0f}, // must come back a float, not an int
        {"tenth", 0.1f},
        {"float max", std::numeric_limits<float>::max()},
        {"float lowest", std::numeric_limits<float>::lowest()},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty string", std::string()},
        {"userName", std::string("Player 1")},
        {"unicode", std::string("h\xC3\xA9llo \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC")},
        {"embedded nul", std::string("before\0after", 12)},
        {"savedata", std::string(R"({"offmusic":false,"onVibra":true,"session":3})")},
        {"longest string", std::string(SettingsStore::kMaxStringBytes, 'x')},
        {"3/7/2021 4:05:09 PM", std::string("3/7/2021 4:05:09 PM")},
    };
}

TEST(SettingsStore, EveryValueRoundTripsThroughTheFileWithItsType) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    const auto entries = everyKindOfValue();
    {
        SettingsStore store(file);
        ASSERT_TRUE(store.persistent());
        for (const Entry& e : entries) {
            // These checks run before the first Set, so a value found later cannot have been there
            // from the start.
            EXPECT_FALSE(store.HasKey(e.key));
            EXPECT_EQ(store.GetInt(e.key, kIntDefault), kIntDefault);
            EXPECT_EQ(store.GetInt(e.key), 0);
            EXPECT_EQ(store.GetFloat(e.key, kFloatDefault), kFloatDefault);
            EXPECT_EQ(store.GetFloat(e.key), 0.0f);
            EXPECT_EQ(store.GetString(e.key, kStringDefault), kStringDefault);
            EXPECT_EQ(store.GetString(e.key), "");
        }
        for (const Entry& e : entries) put(store, e);
        for (const Entry& e : entries) expectHolds(store, e); // readers see a Set at once
        // Each changed key counts once, and the reads above add nothing to the count.
        EXPECT_EQ(store.pendingCount(), entries.size());
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.pendingCount(), 0u);
    }
    // The first store is gone, so these values can come only from the file.
    SettingsStore reopened(file);
    for (const Entry& e : entries) expectHolds(reopened, e);
    EXPECT_FALSE(reopened.HasKey("never written"));
}

TEST(SettingsStore, ASetReplacesTheTypeAndTheDestructorFlushesIt) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    {
        SettingsStore store(file);
        store.SetInt("changes type", 5);
        store.SetFloat("stays", 1.5f);
        ASSERT_TRUE(store.Save());
        // The file holds the int 5 at this point. The flush at exit has to replace both the value
        // and the type of that row.
        store.SetString("changes type", "five");
        store.SetInt("unsaved at exit", 9);
        expectHolds(store, {"changes type", std::string("five")});
    } // no Save(): the clean exit writes the pending changes
    SettingsStore reopened(file);
    expectHolds(reopened, {"changes type", std::string("five")});
    // This key was not touched after the Save(), so it shows that the flush at exit leaves rows
    // without a pending change alone.
    expectHolds(reopened, {"stays", 1.5f});
    expectHolds(reopened, {"unsaved at exit", 9});
}

TEST(SettingsStore, KeysWithSqlAndQuotingCharactersAreJustData) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    // The keys mix SQL fragments, LIKE and GLOB wildcards, parameter names, the empty key and one
    // of the greatest allowed length. They must all differ, since the row count is compared with
    // keys.size(). The length 7 keeps "nul\0key" whole.
    const std::vector<std::string> keys = {
        "'",
        "\"",
        "''; DROP TABLE settings; --",
        "Robert'); DROP TABLE settings;--",
        "x' OR '1'='1",
        "%", "_", "\\", "*", "?", "?1", ":key", "@key", "$key",
        "../../etc/passwd",
        "line\nbreak\ttab",
        std::string("nul\0key", 7),
        "SIMPLE STAIRSunlocked",
        "",
        std::string(SettingsStore::kMaxKeyBytes, 'k'),
    };
    {
        SettingsStore store(file);
        // Each value is built from its key, so a key that was cut short or matched as a pattern
        // would bring back the wrong text.
        for (const std::string& key : keys) store.SetString(key, key + "'); DELETE FROM settings; --");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore reopened(file);
    for (const std::string& key : keys) expectHolds(reopened, {key, key + "'); DELETE FROM settings; --"});
    RawDb raw(file);
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM settings"), std::to_string(keys.size()));
    // One table is left under its own name, so no key or value was run as SQL.
    EXPECT_EQ(raw.scalar("SELECT group_concat(name) FROM sqlite_schema WHERE type = 'table'"), "settings");
}

TEST(SettingsStore, OversizedKeysAndValuesAreRefusedAndTheOldValueKept) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    // One byte past the limit; a key of exactly kMaxKeyBytes is accepted in the test above.
    const std::string longKey(SettingsStore::kMaxKeyBytes + 1, 'k');
    {
        SettingsStore store(file);
        store.SetString("savedata", "old");
        ASSERT_TRUE(store.Save());

        // The capture starts after the accepted save, so the two errors belong to the two refused
        // calls, in their order.
        engine::LogCapture log;
        store.SetInt(longKey, 1);
        store.SetString("savedata", std::string(SettingsStore::kMaxStringBytes + 1, 'x'));
        EXPECT_FALSE(store.HasKey(longKey));
        EXPECT_EQ(store.GetString("savedata"), "old");
        // A refused Set leaves nothing pending, so no later save can write it.
        EXPECT_EQ(store.pendingCount(), 0u);
        const auto errors = log.errors();
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find("over the limit of 256 bytes"), std::string::npos) << errors[0];
        EXPECT_NE(errors[1].find("'savedata'"), std::string::npos) << errors[1];
        EXPECT_NE(errors[1].find("old value kept"), std::string::npos) << errors[1];
    }
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetString("savedata"), "old");
    EXPECT_FALSE(reopened.HasKey(longKey));
}

TEST(SettingsStore, SaveIsOneTransactionThatFailsWholeAndCanBeRetried) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    SettingsStore store(file);
    for (int i = 0; i < 10; ++i) store.SetInt("old" + std::to_string(i), i);
    ASSERT_TRUE(store.Save());

    // Another connection makes the 50th row impossible, so the next Save() fails part-way through.
    RawDb raw(file);
    // The condition holds once the table has 50 rows. Starting from 10, it lets 40 new rows in and
    // refuses the next, so the failure comes after part of the same Save() has been written.
    raw.exec("CREATE TRIGGER row_cap BEFORE INSERT ON settings WHEN (SELECT count(*) FROM settings) >= 50"
             " BEGIN SELECT RAISE(ABORT, 'settings table full'); END");
    // Five old keys change: old0, old2, old4, old6 and old8 become 100, 102, 104, 106 and 108.
    for (int i = 0; i < 10; i += 2) store.SetInt("old" + std::to_string(i), 100 + i);
    for (int i = 0; i < 100; ++i) store.SetString("new" + std::to_string(i), "v" + std::to_string(i));
    {
        engine::LogCapture log;
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("settings table full"), std::string::npos) << log.errors()[0];
        EXPECT_NE(log.errors()[0].find(file.string()), std::string::npos) << log.errors()[0];
    }
    // The rows inserted before the failure were rolled back with the rest.
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM settings"), "10");
    EXPECT_EQ(raw.scalar("SELECT sum(value) FROM settings"), "45"); // 0 + 1 + ... + 9: nothing changed
    // The failed save does not undo the change in memory: readers still get 100 + 4.
    EXPECT_EQ(store.GetInt("old4"), 104);
    // 5 changed keys and 100 new ones. A failed save clears none of them, so the retry can write
    // the whole set.
    EXPECT_EQ(store.pendingCount(), 105u);

    raw.exec("DROP TRIGGER row_cap");
    EXPECT_TRUE(store.Save());
    // The 10 old rows plus 100 new ones; the five changed keys replaced their rows instead of
    // adding any.
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM settings"), "110");
    SettingsStore reopened(dir / "settings.sqlite");
    // Odd numbers were left alone and even ones changed: old3 is still 3, old4 is 104.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(reopened.GetInt("old" + std::to_string(i)), i % 2 ? i : 100 + i);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(reopened.GetString("new" + std::to_string(i)), "v" + std::to_string(i));
}

TEST(SettingsStore, ASingleKeySaveThatFailsStaysPendingAndIsRetried) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    SettingsStore store(file);
    RawDb raw(file);
    // This trigger has no condition, so the very first insert into the empty table is refused.
    raw.exec("CREATE TRIGGER frozen BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'coins frozen'); END");
    store.SetInt("COIN", 11);
    {
        engine::LogCapture log;
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("coins frozen"), std::string::npos) << log.errors()[0];
    }
    // The key has to stay pending, or the retry below would succeed without writing it.
    EXPECT_EQ(store.pendingCount(), 1u);
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM settings"), "0");
    raw.exec("DROP TRIGGER frozen");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.pendingCount(), 0u);
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("COIN"), 11);
}

TEST(SettingsStore, SavesInsideABatchBecomeOneTransactionWhenTheOutermostBatchEnds) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    SettingsStore store(file);
    store.SetInt("COIN", 10);
    ASSERT_TRUE(store.Save());
    RawDb raw(file);
    {
        const SettingsStore::SaveBatch outer(store);
        store.SetInt("COIN", 54);
        // Inside a batch, true does not mean that the data is in the file; the write comes when
        // the outermost batch ends.
        EXPECT_TRUE(store.Save());
        {
            const SettingsStore::SaveBatch inner(store);
            store.SetInt("BESTSCORE0", 4400);
            EXPECT_TRUE(store.Save());
        }
        store.SetString("MapOrder", "0,1,2");
        EXPECT_TRUE(store.Save());
        // Nothing reaches the file while a batch holds the store, not even when an inner one ends.
        EXPECT_EQ(raw.scalar("SELECT value FROM settings WHERE key = 'COIN'"), "10");
        EXPECT_EQ(raw.scalar("SELECT count(*) FROM settings"), "1");
        // COIN, BESTSCORE0 and MapOrder: the saves asked for so far have cleared none of them.
        EXPECT_EQ(store.pendingCount(), 3u);
    }
    // The end of the outer batch carried out the saves asked for inside it, so no further Save()
    // is needed here.
    EXPECT_EQ(store.pendingCount(), 0u);
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM settings"), "3");

    // A batch in which nobody asked for a save leaves its changes pending, as they were.
    {
        const SettingsStore::SaveBatch batch(store);
        store.SetInt("COIN", 99);
    }
    EXPECT_EQ(store.pendingCount(), 1u);
    // The file keeps the 54 of the first batch, while the 99 exists only in the store's memory.
    EXPECT_EQ(raw.scalar("SELECT value FROM settings WHERE key = 'COIN'"), "54");

    // The first store is still open with its 99 pending; another store sees only what was written,
    // so it reads 54.
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("COIN"), 54);
    EXPECT_EQ(reopened.GetInt("BESTSCORE0"), 4400);
    EXPECT_EQ(reopened.GetString("MapOrder"), "0,1,2");
}

TEST(SettingsStore, MemoryStoreKeepsValuesAndSavesNothing) {
    SettingsStore store;
    EXPECT_FALSE(store.persistent());
    store.SetFloat("TimeCDSpin", 12.5f);
    EXPECT_EQ(store.GetFloat("TimeCDSpin"), 12.5f);
    // Saving succeeds and leaves nothing pending without a file, so callers can save without
    // asking persistent() first.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.pendingCount(), 0u);
}

} // namespace

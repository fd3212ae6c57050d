// The store's write-ahead log: the space it keeps ahead of its frames never costs a frame of its
// own or another writer's, its checkpoints keep it bounded, and it is folded in at close.
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTestSupport.h"
#include "engine/store/WalHeadroom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using engine::SettingsStore;
using storetest::RawDb;
using storetest::TempDir;

std::uintmax_t sizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

std::filesystem::path walOf(const std::filesystem::path& file) { return file.string() + "-wal"; }

TEST(SettingsStoreLog, AnotherWriterBetweenSavesLosesNothing) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    constexpr int kRounds = 60;  // enough for the store to add space several times
    {
        SettingsStore store(file);
        RawDb other(file);
        for (int i = 0; i < kRounds; ++i) {
            store.SetInt("COIN", i);
            ASSERT_TRUE(store.Save());
            // Another connection's commit lands in the log past the store's last frame; now and
            // then one that outgrows the space the store made.
            other.exec("INSERT INTO settings VALUES ('other" + std::to_string(i) + "', 'int', " + std::to_string(i) +
                       ")");
            if (i % 10 == 5)
                other.exec("INSERT OR REPLACE INTO settings VALUES ('big', 'string', printf('%.*c', " +
                           std::to_string(2 * engine::WalHeadroom::kChunkBytes) + ", 'b'))");
        }
        EXPECT_EQ(other.scalar("PRAGMA quick_check"), "ok");
        EXPECT_EQ(other.scalar("SELECT count(*) FROM settings"), std::to_string(kRounds + 2));
    }
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("COIN", -1), kRounds - 1);
    for (int i = 0; i < kRounds; ++i) ASSERT_EQ(reopened.GetInt("other" + std::to_string(i), -1), i) << i;
    EXPECT_EQ(reopened.GetString("big").size(), static_cast<std::size_t>(2 * engine::WalHeadroom::kChunkBytes));
}

TEST(SettingsStoreLog, ALongSessionCheckpointsKeepsTheLogBoundedAndFoldsItInAtClose) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    constexpr int kSaves = 2500;  // past two automatic checkpoints of 1000 frames
    {
        SettingsStore store(file);
        for (int i = 0; i < kSaves; ++i) {
            store.SetInt("COIN", i);
            if (i % 10 == 0) store.SetString("savedata", "round " + std::to_string(i));
            ASSERT_TRUE(store.Save());
        }
        // A log that is never checkpointed would hold a frame for every save by now.
        const std::uintmax_t bound = 1000 * (4096 + 24) + 2 * engine::WalHeadroom::kChunkBytes;
        EXPECT_LT(sizeOf(walOf(file)), bound);
        // The checkpoints copied frames into the database file itself.
        std::filesystem::copy_file(file, dir / "main-only.sqlite");
        RawDb mainOnly(dir / "main-only.sqlite");
        EXPECT_GE(std::stoi(mainOnly.scalar("SELECT value FROM settings WHERE key = 'COIN'")), 999);
    }
    EXPECT_FALSE(std::filesystem::exists(walOf(file))) << "a clean close folds the log in and removes it";
    RawDb raw(file);
    EXPECT_EQ(raw.scalar("SELECT value FROM settings WHERE key = 'COIN'"), std::to_string(kSaves - 1));
    EXPECT_EQ(raw.scalar("SELECT value FROM settings WHERE key = 'savedata'"), "round 2490");
}

} // namespace

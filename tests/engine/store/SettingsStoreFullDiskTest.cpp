// A full or failing disk is not a damaged file: the store keeps the file where it is, keeps every
// value in memory, and saves them once the disk works again.
#include "engine/log/Debug.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/WalHeadroom.h"
#include "FaultInjectingVfs.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::SettingsStore;
using storetest::FaultInjectingVfs;
using storetest::TempDir;

// Writer and checker share this count, and the tests that look up key199 need at least 200.
constexpr int kKeys = 200;

/// A saved game: a balance, a float and enough strings to span several pages.
void writeSavedGame(const std::filesystem::path& file) {
    // The store is local, so the file is closed on return, before a test installs the faulty VFS.
    SettingsStore store(file);
    store.SetInt("COIN", 1044);
    store.SetFloat("volume", 0.5f);
    // Each value is one letter repeated 64 times, chosen by the index: key7 is all 'h', and key199
    // is all 'r' because 199 % 26 is 17.
    for (int i = 0; i < kKeys; ++i) store.SetString("key" + std::to_string(i), std::string(64, 'a' + i % 26));
    ASSERT_TRUE(store.Save());
}

// The coins are a parameter so that a test can state which balance should have survived. The loop
// asserts, so the first wrong key ends this helper instead of reporting up to 200 failures.
void expectSavedGame(const SettingsStore& store, int coins) {
    EXPECT_EQ(store.GetInt("COIN"), coins);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    for (int i = 0; i < kKeys; ++i)
        ASSERT_EQ(store.GetString("key" + std::to_string(i)), std::string(64, 'a' + i % 26)) << i;
}

// A name containing ".corrupt-" beside the file is taken as the sign that the store treated it as
// damaged.
bool anythingMovedAside(const std::filesystem::path& file) {
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

/// Values too large to fit in the pages the file already has, or in the free space the store
/// keeps ahead in its log.
constexpr std::size_t kNewValueBytes = 4 * engine::WalHeadroom::kChunkBytes / 50;

// Changes the store without saving it. The 50 strings come to about four log chunks together, so
// saving them has to grow a file and meets the full disk.
void setNewValues(SettingsStore& store) {
    store.SetInt("COIN", 1088);
    for (int i = 0; i < 50; ++i) store.SetString("new" + std::to_string(i), std::string(kNewValueBytes, 'n'));
}

void expectNewValues(const SettingsStore& store) {
    EXPECT_EQ(store.GetInt("COIN"), 1088);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(store.GetString("new" + std::to_string(i)), std::string(kNewValueBytes, 'n')) << i;
}

} // namespace

TEST(SettingsStoreFullDisk, SaveOnAFullDiskKeepsEverythingPendingAndWritesItWhenSpaceReturns) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    writeSavedGame(file);
    FaultInjectingVfs vfs;
    {
        // The inner scope closes the store while the VFS it uses is still registered, and before
        // the directory is searched.
        SettingsStore store(file);
        expectSavedGame(store, 1044);
        setNewValues(store);
        // Set after the store has opened and loaded, so the fault hits the save and not the
        // opening.
        vfs.diskFull = true;
        engine::LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_GT(vfs.refusedWrites, 0) << "the save never reached the full disk";
        EXPECT_TRUE(log.contains("they stay pending")) << "a failed save is logged";
        EXPECT_TRUE(store.persistent());
        expectNewValues(store);
        // A second failure shows that the first one did not drop the pending changes.
        EXPECT_FALSE(store.Save()) << "still full: still pending";

        vfs.diskFull = false;
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.pendingCount(), 0u);
    }
    EXPECT_FALSE(anythingMovedAside(file));
    SettingsStore reopened(file);
    expectNewValues(reopened);
    EXPECT_EQ(reopened.GetString("key7"), std::string(64, 'a' + 7)) << "the values saved before are all there";
}

TEST(SettingsStoreFullDisk, ExitOnAFullDiskLosesNothingThatWasSaved) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    writeSavedGame(file);
    {
        // Declared before the store and so destroyed after it: the save during the store's
        // destruction still goes through the full disk, and the reopening below uses the normal
        // VFS.
        FaultInjectingVfs vfs;
        SettingsStore store(file);
        vfs.diskFull = true;
        setNewValues(store);
    }  // the clean-exit save fails on the full disk
    EXPECT_FALSE(anythingMovedAside(file));
    engine::LogCapture log;
    SettingsStore reopened(file);
    // The message after << is evaluated only if the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    // The balance is the old 1044, not the 1088 that was set but could not be written.
    expectSavedGame(reopened, 1044);
}

TEST(SettingsStoreFullDisk, OpeningOnAFullDiskReadsTheFileAndSavesOnceSpaceReturns) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    writeSavedGame(file);
    // With no index file left, opening has to create one, which needs space; that is how the
    // opening itself meets the full disk.
    ASSERT_FALSE(std::filesystem::exists(dir / "settings.sqlite-shm")) << "a clean close removes the index";
    FaultInjectingVfs vfs;
    vfs.diskFull = true;
    {
        engine::LogCapture log;
        SettingsStore store(file);
        EXPECT_GT(vfs.refusedWrites, 0) << "opening never met the full disk";
        EXPECT_TRUE(log.contains("exclusive lock")) << "the fallback is logged";
        EXPECT_FALSE(log.contains("damaged"));
        EXPECT_TRUE(store.persistent());
        expectSavedGame(store, 1044);
        setNewValues(store);
        EXPECT_FALSE(store.Save());
        // The same store, opened through the fallback, must be able to save without being
        // reopened.
        vfs.diskFull = false;
        EXPECT_TRUE(store.Save());
    }
    EXPECT_FALSE(anythingMovedAside(file));
    SettingsStore reopened(file);
    expectNewValues(reopened);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
}

TEST(SettingsStoreFullDisk, AFileThatCannotBeReadIsLeftAloneAndOpenedAgainAtTheNextSave) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    writeSavedGame(file);
    const std::string bytes = storetest::readFile(file);
    FaultInjectingVfs vfs;
    // Set before the store opens, so it starts without any of the file's values.
    vfs.readsFail = true;
    {
        engine::LogCapture log;
        SettingsStore store(file);
        EXPECT_TRUE(log.contains("tries the file again")) << (log.errors().empty() ? "" : log.errors().front());
        EXPECT_FALSE(log.contains("damaged"));
        EXPECT_FALSE(store.persistent());
        // COIN is also in the file, as 1044, while the second key is new; together they test both
        // sides of the later merge.
        store.SetInt("COIN", 5);
        store.SetString("set while unreadable", "kept");
        EXPECT_FALSE(store.Save()) << "nothing could be written: the changes stay pending";
        EXPECT_EQ(storetest::readFile(file), bytes) << "the file is untouched";

        vfs.readsFail = false;
        // This save opens the file again, loads what it holds and writes the pending changes over
        // it: COIN becomes 5, while key3 arrives from the file.
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.GetInt("COIN"), 5) << "a value set in memory wins over the file's";
        EXPECT_EQ(store.GetString("key3"), std::string(64, 'a' + 3)) << "the file's other values load late";
    }
    EXPECT_FALSE(anythingMovedAside(file));
    // A fresh store shows that the merge is on disk and not just in the first store's memory.
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("COIN"), 5);
    EXPECT_EQ(reopened.GetString("set while unreadable"), "kept");
    EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
    EXPECT_EQ(reopened.GetString("key199"), std::string(64, 'a' + 199 % 26));
}

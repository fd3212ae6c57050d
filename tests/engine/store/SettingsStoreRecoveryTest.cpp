// Damaged, foreign or unreachable settings files: the store never crashes and never destroys
// the player's file; it moves a bad file aside, keeps what it could read and starts afresh.
#include "engine/log/Debug.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::SettingsStore;
using storetest::RawDb;
using storetest::TempDir;

// The tests bring a settings file into a bad state by changing its bytes, its rows or its
// permissions, then open a SettingsStore on it and check the logged errors, the files left in the
// folder and what the store still returns. A LogCapture has to exist before that store is built,
// because the constructor is what finds and reports the damage. Files moved aside are found by
// name through movedAside, and expectFreshFileWorks ends the cases that must leave a usable new
// file.
constexpr int kKeys = 300;

// There is no Save() here: the destructor writes the pending keys. The clean close also folds the
// write-ahead log in, so the keys are in the main file when a caller overwrites its bytes.
void writeHealthyStore(const std::filesystem::path& file) {
    SettingsStore store(file);
    for (int i = 0; i < kKeys; ++i) store.SetString("key" + std::to_string(i), "value " + std::to_string(i));
}

/// Files next to `file` that the store moved aside (the main file only, not its sidecars).
std::vector<std::filesystem::path> movedAside(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> out;
    // For settings.sqlite the prefix is "settings.sqlite.corrupt-". What follows it is left open,
    // so callers take the full name from the result.
    const std::string prefix = file.filename().string() + ".corrupt-";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm")) out.push_back(entry.path());
    }
    return out;
}

void overwrite(const std::filesystem::path& file, std::size_t offset, std::size_t length, char byte) {
    std::string bytes = storetest::readFile(file);
    ASSERT_LE(offset + length, bytes.size());
    // As many bytes go in as come out, so the file keeps its size and the bytes after the range
    // keep their offsets.
    bytes.replace(offset, length, length, byte);
    storetest::writeFile(file, bytes);
}

/// After recovery the store works on a healthy new file that reopens without complaint.
void expectFreshFileWorks(SettingsStore& store, const std::filesystem::path& file) {
    ASSERT_TRUE(store.persistent());
    store.SetInt("after recovery", 7);
    ASSERT_TRUE(store.Save());
    // The capture starts after the save, so it sees the reopening alone, which must log no error.
    engine::LogCapture log;
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("after recovery"), 7);
    EXPECT_EQ(log.errors().size(), 0u);
    // A second moved file would mean that the reopening had rejected the fresh file too.
    EXPECT_EQ(movedAside(file).size(), 1u);
}

// One way to spoil a settings file. make gets a path in an empty folder and must leave the bad
// file there; name labels the failures of that case.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

TEST(SettingsStoreRecovery, DamagedFileIsMovedAsideUntouchedAndAFreshOneStarted) {
    const std::vector<Damage> damages = {
        {"text instead of a database",
         [](const auto& file) { storetest::writeFile(file, std::string(8192, 'G') + "arbage"); }},
        {"overwritten header",
         [](const auto& file) {
             writeHealthyStore(file);
             // A SQLite file starts with a 16-byte magic string; without it SQLite does not take
             // the file for a database.
             overwrite(file, 0, 16, 'X');
         }},
        {"trashed table pages",
         [](const auto& file) {
             writeHealthyStore(file);
             const std::size_t size = std::filesystem::file_size(file);
             // With 4096-byte pages this spares page 1, which holds the header and the schema, so
             // the file still looks like a database until the pages behind it are read.
             overwrite(file, 4096, size - 4096, '\xA5');
         }},
        {"another program's table of the same name",
         [](const auto& file) {
             RawDb raw(file);
             // This is a valid database, but its settings table has neither the key nor the value
             // column of the store's own table.
             raw.exec("CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('a', x'00')");
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const auto file = dir / "settings.sqlite";
        damage.make(file);
        // Read before the store opens the file, since opening it is what moves it away.
        const std::string badBytes = storetest::readFile(file);

        engine::LogCapture log;
        SettingsStore store(file);
        const auto errors = log.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("settings file " + file.string() + " is damaged"), std::string::npos) << errors[0];
        const auto aside = movedAside(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
        EXPECT_TRUE(storetest::readFile(aside[0]) == badBytes) << "the moved file was changed";
        // Two of the cases wrote key1 before the damage, so a miss shows that the store runs on
        // the fresh file and not on old content.
        EXPECT_FALSE(store.HasKey("key1"));
        expectFreshFileWorks(store, file);
    }
}

TEST(SettingsStoreRecovery, KeysThatStillReadAreCarriedIntoTheFreshFile) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    writeHealthyStore(file);
    std::size_t junkOffset = 0;
    {
        // Damage a page outside the settings table: every key reads, the integrity check fails.
        RawDb raw(file);
        raw.exec("CREATE TABLE junk (x); INSERT INTO junk VALUES (randomblob(100))");
        const auto page = std::stoul(raw.scalar("PRAGMA page_size"));
        // SQLite numbers its pages from 1, so page n starts at byte (n - 1) * page size: with
        // 4096-byte pages, page 5 starts at 16384.
        junkOffset = (std::stoul(raw.scalar("SELECT rootpage FROM sqlite_schema WHERE name = 'junk'")) - 1) * page;
    }
    // The raw connection is closed by now. As the last one on the file it has copied the log into
    // the database, so the junk page is there to be overwritten.
    overwrite(file, junkOffset, 4096, '\xA5');

    engine::LogCapture log;
    SettingsStore store(file);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("integrity check"), std::string::npos) << log.errors()[0];
    EXPECT_TRUE(log.contains("kept 300 keys"));
    // Nothing pending means that the carried keys are already written, which the second store
    // confirms while this one is still open.
    EXPECT_EQ(store.pendingCount(), 0u);

    SettingsStore reopened(file);
    for (int i = 0; i < kKeys; ++i)
        ASSERT_EQ(reopened.GetString("key" + std::to_string(i)), "value " + std::to_string(i));
    EXPECT_EQ(movedAside(file).size(), 1u);
}

TEST(SettingsStoreRecovery, BadRowsAreSkippedAndLeftInTheFile) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    {
        SettingsStore store(file);
        store.SetInt("COIN", 40);
    }
    {
        RawDb raw(file);
        // Each row fails in its own way: text under 'int', 10000000000 above the int32 maximum of
        // 2147483647, 1e300 above the float maximum of about 3.4e38, and a blob under 'string'.
        raw.exec("INSERT INTO settings VALUES ('word for int', 'int', 'seven'), ('too big', 'int', 10000000000),"
                 " ('huge float', 'float', 1e300), ('blob', 'string', x'0102')");
    }
    engine::LogCapture log;
    {
        SettingsStore store(file);
        EXPECT_EQ(store.GetInt("COIN"), 40);
        for (const char* bad : {"word for int", "too big", "huge float", "blob"}) {
            EXPECT_FALSE(store.HasKey(bad)) << bad;
            EXPECT_TRUE(log.contains(std::string("skipped key '") + bad + "'")) << bad;
        }
        EXPECT_EQ(log.errors().size(), 4u);
        EXPECT_TRUE(movedAside(file).empty());
        store.SetInt("COIN", 41);
    }
    RawDb raw(file);
    // COIN and the four bad rows: neither skipping them nor the save at exit may delete what the
    // store could not read.
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM settings"), "5");
    EXPECT_EQ(raw.scalar("SELECT value FROM settings WHERE key = 'COIN'"), "41");
}

TEST(SettingsStoreRecovery, NoUsableFolderMeansAMemoryStoreAndAClearError) {
    TempDir dir;
    // No file can be created below a plain file, not even by root, so this case needs no
    // permission check.
    storetest::writeFile(dir / "blocker", "a file where a folder should be");
    const auto file = dir / "blocker" / "settings.sqlite";
    engine::LogCapture log;
    SettingsStore store(file);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("cannot use the settings file " + file.string()), std::string::npos);
    EXPECT_FALSE(store.persistent());
    store.SetInt("COIN", 3);
    EXPECT_EQ(store.GetInt("COIN"), 3);
    // A memory store reports success although it has no file to write.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(storetest::readFile(dir / "blocker"), "a file where a folder should be");
}

TEST(SettingsStoreRecovery, UnreadableFileIsMovedAside) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    writeHealthyStore(file);
    const std::string bytes = storetest::readFile(file);
    // Mode 0 stops the file from being opened, but renaming it needs only rights on the folder, so
    // it can still be moved.
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    engine::LogCapture log;
    SettingsStore store(file);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("is damaged or unreadable"), std::string::npos) << log.errors()[0];
    const auto aside = movedAside(file);
    ASSERT_EQ(aside.size(), 1u);
    // The moved file can still carry mode 0, so access is restored before its bytes are compared.
    ASSERT_EQ(chmod(aside[0].c_str(), 0600), 0);
    EXPECT_TRUE(storetest::readFile(aside[0]) == bytes) << "the moved file was changed";
    expectFreshFileWorks(store, file);
}

} // namespace

// A process killed with SIGKILL (no destructor, no clean close) keeps exactly what it saved.
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::SettingsStore;
using storetest::TempDir;

/// Runs `work` in a child that then reports and waits; the child is killed as soon as it has
/// reported, so nothing after the report (the store's destructor in particular) ever runs.
void runInChildThenKill(const std::function<bool()>& work) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipeFds[0]);
        const char verdict = work() ? 'y' : 'n';
        if (write(pipeFds[1], &verdict, 1) != 1) _exit(2);
        for (;;) pause();
    }
    close(pipeFds[1]);
    char verdict = 0;
    const ssize_t got = read(pipeFds[0], &verdict, 1);
    close(pipeFds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_EQ(got, 1) << "the child died before reporting";
    EXPECT_EQ(verdict, 'y') << "a Save() failed in the child";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

std::string key(int round, int i) { return "r" + std::to_string(round) + "k" + std::to_string(i); }

TEST(SettingsStoreKill, EverySavedKeySurvivesAKillAfterSave) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    constexpr int kRounds = 20;
    constexpr int kKeys = 50;
    runInChildThenKill([&] {
        // Never destroyed: the destructor would flush and close it, which a killed process never does.
        auto* store = new SettingsStore(file);
        bool ok = store->persistent();
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kKeys; ++i) {
                store->SetInt(key(round, i), round * 1000 + i);
                store->SetInt("counter" + std::to_string(i), round); // rewritten every round
            }
            store->SetString("savedata", "round " + std::to_string(round));
            store->SetFloat("TimeCDSpin", static_cast<float>(round) + 0.5f);
            ok = store->Save() && ok;
        }
        return ok;
    });
    // The connection was never closed, so the saved rounds are still only in the WAL.
    EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));

    SettingsStore reopened(file);
    for (int round = 0; round < kRounds; ++round)
        for (int i = 0; i < kKeys; ++i) ASSERT_EQ(reopened.GetInt(key(round, i), -1), round * 1000 + i);
    for (int i = 0; i < kKeys; ++i) EXPECT_EQ(reopened.GetInt("counter" + std::to_string(i), -1), kRounds - 1);
    EXPECT_EQ(reopened.GetString("savedata"), "round 19");
    EXPECT_EQ(reopened.GetFloat("TimeCDSpin"), 19.5f);
}

TEST(SettingsStoreKill, ASessionOnTheLogOfAKilledOneKeepsBothSessionsSaves) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    // The first session's log, frames and the free space kept past them, is left as it was.
    for (int session = 0; session < 2; ++session)
        runInChildThenKill([&] {
            auto* store = new SettingsStore(file);
            bool ok = store->persistent();
            for (int i = 0; i < 40; ++i) {
                store->SetInt(key(session, i), session * 1000 + i);
                store->SetInt("COIN", session * 100 + i);
                ok = store->Save() && ok;
            }
            return ok;
        });
    SettingsStore reopened(file);
    for (int session = 0; session < 2; ++session)
        for (int i = 0; i < 40; ++i) ASSERT_EQ(reopened.GetInt(key(session, i), -1), session * 1000 + i);
    EXPECT_EQ(reopened.GetInt("COIN"), 139);
}

TEST(SettingsStoreKill, SavesOfABatchThatEndedSurviveAKill) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    runInChildThenKill([&] {
        auto* store = new SettingsStore(file);
        {
            const SettingsStore::SaveBatch batch(*store);
            store->SetInt("COIN", 144);
            store->Save();
            store->SetInt("Level0", 330);
            store->Save();
        }
        return store->persistent() && store->pendingCount() == 0;
    });
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("COIN"), 144);
    EXPECT_EQ(reopened.GetInt("Level0"), 330);
}

TEST(SettingsStoreKill, ChangesAfterTheLastSaveAreLostAndSavedOnesKept) {
    TempDir dir;
    const auto file = dir / "settings.sqlite";
    runInChildThenKill([&] {
        auto* store = new SettingsStore(file);
        store->SetInt("COIN", 100);
        store->SetString("userName", "saved name");
        for (int i = 0; i < 30; ++i) store->SetInt(key(0, i), i);
        const bool ok = store->Save();
        store->SetInt("COIN", 999);
        store->SetString("userName", "unsaved name");
        for (int i = 0; i < 30; ++i) store->SetInt(key(1, i), i);
        return ok && store->pendingCount() == 32;
    });
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("COIN"), 100);
    EXPECT_EQ(reopened.GetString("userName"), "saved name");
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(reopened.GetInt(key(0, i), -1), i);
        EXPECT_FALSE(reopened.HasKey(key(1, i)));
    }
}

} // namespace

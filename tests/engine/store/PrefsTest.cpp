// The static facade: the in-memory fallback, routing to an installed store, and uninstalling.
#include "engine/log/Debug.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::Prefs;
using engine::SettingsStore;

// Prefs is static, so values and an installed store are dropped on both sides of a test.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::reset(); }
    void TearDown() override { Prefs::reset(); }
};

TEST_F(PrefsTest, WithoutAStoreCallsGoToMemoryAndSayHowOnce) {
    engine::LogCapture log;
    EXPECT_FALSE(Prefs::HasKey("COIN"));
    // The default is returned but not stored: the same key reads 120 after SetInt() and is missing
    // again after the reset at the end.
    EXPECT_EQ(Prefs::GetInt("COIN", 5), 5);
    Prefs::SetInt("COIN", 120);
    Prefs::SetFloat("TimeCDSpin", 3.5f);
    Prefs::SetString("userName", "guest");
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::GetInt("COIN"), 120);
    EXPECT_EQ(Prefs::GetFloat("TimeCDSpin"), 3.5f);
    EXPECT_EQ(Prefs::GetString("userName"), "guest");
    EXPECT_EQ(Prefs::GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(Prefs::installed(), nullptr);
    EXPECT_FALSE(Prefs::store().persistent());
    // Many calls have gone to the fallback by now, yet the notice appears once, and it is not
    // logged as an error.
    EXPECT_EQ(log.count("in-memory store"), 1);
    EXPECT_TRUE(log.errors().empty());

    Prefs::reset();
    EXPECT_FALSE(Prefs::HasKey("COIN"));
}

// The value 1 stays in memory and 250 goes to the file, so the number read back tells which store
// answered.
TEST_F(PrefsTest, InstalledStoreTakesEveryCallUntilItIsDestroyed) {
    storetest::TempDir dir;
    const auto file = dir / "settings.sqlite";
    Prefs::SetInt("COIN", 1); // lands in the in-memory store
    {
        SettingsStore store(file);
        Prefs::use(&store);
        EXPECT_EQ(Prefs::installed(), &store);
        // Installing a store does not copy the in-memory values into it.
        EXPECT_FALSE(Prefs::HasKey("COIN"));
        Prefs::SetInt("COIN", 250);
        Prefs::SetString("CurrentChar", "ninja");
        EXPECT_EQ(store.GetInt("COIN"), 250);
        EXPECT_TRUE(Prefs::Save());
        EXPECT_EQ(store.pendingCount(), 0u);
    }
    // The destroyed store uninstalled itself: calls are back on the in-memory store.
    EXPECT_EQ(Prefs::installed(), nullptr);
    EXPECT_EQ(Prefs::GetInt("COIN"), 1);

    SettingsStore reopened(file);
    // A new store on the same file reads 250, so Save() really reached the disk.
    Prefs::use(&reopened);
    EXPECT_EQ(Prefs::GetInt("COIN"), 250);
    EXPECT_EQ(Prefs::GetString("CurrentChar"), "ninja");
    // Goes back to the in-memory store while reopened is still alive; its 1 has survived both
    // installs.
    Prefs::use(nullptr);
    EXPECT_EQ(Prefs::GetInt("COIN"), 1);
}

} // namespace

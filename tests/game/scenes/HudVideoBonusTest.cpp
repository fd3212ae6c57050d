// The attempt HUD's video coin bonuses, tapped on the HUD template's buttons: 200 coins, or a
// random 100 to 250, paid only for a video watched to its reward and saved at once (read back
// through a second store on the same file).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/screens/GUIManager.h"
#include "support/AdsFixture.h"
#include "support/GameScenes.h"

using testsupport::GameScenes;
using testsupport::TempFolder;

namespace {

struct HudVideoBonusTest : ::testing::Test {
    void SetUp() override {
        g.open("TEST");
        g.w.run(0.3);  // the HUD has started and the first video has loaded
        gui = GUIManager::Instance.get();
        ASSERT_TRUE(gui);
        CoinManager::coin = 1000;
        CoinManager::UpCoin();
    }
    engine::Button* button(const char* path) {
        engine::Transform* at = gui->transform().find(path);
        return at ? at->gameObject().getComponent<engine::Button>() : nullptr;
    }
    int stored() const { return engine::SettingsStore(file).GetInt("COIN", -1); }

    TempFolder folder;
    std::filesystem::path file = folder.path / "settings.sqlite";
    GameScenes g{file};
    GUIManager* gui = nullptr;
};

TEST_F(HudVideoBonusTest, TheFixedBonusPays200OnlyForAWatchedVideo) {
    engine::Button* bonus = button("PanelUIGPL/VideoCoins");
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->transform().find("Label")->gameObject().getComponent<engine::Text>()->text(), "▶  +200");

    g.ads->autoFinish = false;
    engine::LogCapture log;
    bonus->click();
    EXPECT_TRUE(log.contains("Event watch video x2 coin"));
    ASSERT_TRUE(g.ads->showing()) << "a video is on screen";
    g.ads->closeAd();  // closed before its reward
    g.w.run(0.5);
    EXPECT_EQ(stored(), 1000);
    EXPECT_FALSE(log.contains("Event watch video x2 coin done"));

    g.ads->autoFinish = true;
    g.w.run(0.3);  // the next video loads
    bonus->click();
    g.w.run(0.5);
    EXPECT_EQ(stored(), 1200);
    EXPECT_TRUE(log.contains("Event watch video x2 coin done"));
    g.w.run(1.5);
    EXPECT_EQ(gui->txtCoinmain->text(), "1200");
}

TEST_F(HudVideoBonusTest, TheRandomBonusPaysFrom100To250AndSavesEachPayment) {
    engine::Button* bonus = button("PanelUIGPL/RandomCoins");
    ASSERT_TRUE(bonus);
    g.ads->autoFinish = true;
    int expected = 1000;
    int least = 1000, most = 0;
    for (int i = 0; i < 40; ++i) {
        engine::LogCapture log;
        bonus->click();
        g.w.run(0.5);
        const int amount = stored() - expected;
        ASSERT_GE(amount, 100);
        ASSERT_LE(amount, 250);
        EXPECT_TRUE(log.contains("Event watch video random coin done:" + std::to_string(amount)));
        expected += amount;
        least = std::min(least, amount);
        most = std::max(most, amount);
        g.w.run(0.3);  // the next video loads
    }
    EXPECT_EQ(CoinManager::coin, expected);
    EXPECT_LT(least, most) << "the amount is drawn, not fixed";

    g.ads->autoFinish = false;
    bonus->click();
    g.ads->closeAd();
    g.w.run(0.5);
    EXPECT_EQ(stored(), expected) << "a video closed early pays nothing";
}

} // namespace

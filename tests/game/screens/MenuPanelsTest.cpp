// The menu's panels as the game builds them: the settings key opens the settings panel, whose
// switches are the stored ones the attempt's pause panel shows.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/persistence/SavedRecords.h"
#include "game/screens/ButtonTwoSprite.h"
#include "game/screens/SoundMusicManager.h"
#include "game/screens/StartManager.h"
#include "support/AdsFixture.h"
#include "support/GameScenes.h"

using testsupport::GameScenes;
using testsupport::TempFolder;

namespace {

SoundMusicManager& settingsOf(GameScenes& g, const char* scene) {
    g.open(scene);
    g.w.frame();
    EXPECT_NE(SoundMusicManager::Instance.get(), nullptr) << scene;
    return *SoundMusicManager::Instance.get();
}

engine::Button* find(engine::GameObject& root, const char* path) {
    engine::Transform* at = root.transform().find(path);
    return at ? at->gameObject().getComponent<engine::Button>() : nullptr;
}

} // namespace

TEST(MenuPanelsTest, TheSettingsKeyOpensThePanelWhoseSwitchesTheAttemptShares) {
    TempFolder folder;
    const auto file = folder.path / "settings.sqlite";
    {
        GameScenes g(file);
        SoundMusicManager& menu = settingsOf(g, "Menu");
        ASSERT_TRUE(menu.settingPanel) << "the menu places the settings panel";
        EXPECT_FALSE(menu.settingPanel->activeInHierarchy());
        engine::Transform* key = g.world().find("MenuCanvas")->transform().find("SettingsKey");
        ASSERT_TRUE(key);
        key->gameObject().getComponent<engine::Button>()->click();
        g.w.run(0.5);
        EXPECT_TRUE(menu.settingPanel->activeInHierarchy());

        engine::GameObject& panel = *menu.settingPanel;
        for (const char* row : {"Card/Rows/Sound/Switch", "Card/Rows/Music/Switch", "Card/Rows/Blood/Switch"}) {
            engine::Button* toggle = find(panel, row);
            ASSERT_TRUE(toggle) << row;
            toggle->click();
        }
        EXPECT_FALSE(menu.btns[SoundMusicManager::SoundSwitch]->on());
        find(panel, "Card/Close")->click();
        EXPECT_FALSE(menu.settingPanel->activeInHierarchy());
    }
    {
        engine::SettingsStore reopened(file);
        EXPECT_EQ(reopened.GetInt("SOUND"), 1);
        EXPECT_EQ(reopened.GetInt("MUSIC"), 1);
    }
    GameScenes again(file);
    SoundMusicManager& attempt = settingsOf(again, "TEST");
    EXPECT_TRUE(attempt.muteSound);
    EXPECT_TRUE(attempt.muteMusic);
    EXPECT_FALSE(attempt.btns[SoundMusicManager::SoundSwitch]->on());
    EXPECT_FALSE(attempt.btns[SoundMusicManager::MusicSwitch]->on());
    EXPECT_FALSE(attempt.btns[SoundMusicManager::BloodSwitch]->on()) << "blood was turned off in the menu";
    EXPECT_TRUE(attempt.btns[SoundMusicManager::VibrationSwitch]->on());
}

// The menu's panels as the game builds them: the settings key opens the settings panel, whose
// switches are the stored ones the attempt's pause panel shows; the player's card opens the
// profile, whose avatars are bought and worn, and the worn one shows beside the name after a
// restart. Esc closes the open panel drawn on top, one per press, through its close button.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/characters/AvatarItems.h"
#include "game/economy/CoinManager.h"
#include "game/online/Profile.h"
#include "game/persistence/SavedRecords.h"
#include "game/ragdoll/BadLogic.h"
#include "game/screens/ButtonTwoSprite.h"
#include "game/screens/SoundMusicManager.h"
#include "game/screens/StartManager.h"
#include "support/AdsFixture.h"
#include "support/GameScenes.h"

using testsupport::GameScenes;
using testsupport::TempFolder;

namespace {

// Runs a frame after opening the scene, so that its settings controller has registered itself as
// the instance. The reference points into that scene and must not be used once the scene is gone.
SoundMusicManager& settingsOf(GameScenes& g, const char* scene) {
    g.open(scene);
    g.w.frame();
    EXPECT_NE(SoundMusicManager::Instance.get(), nullptr) << scene;
    return *SoundMusicManager::Instance.get();
}

// Gives null both for a missing path and for an object without a button, so one check at the
// caller covers both.
engine::Button* find(engine::GameObject& root, const char* path) {
    engine::Transform* at = root.transform().find(path);
    return at ? at->gameObject().getComponent<engine::Button>() : nullptr;
}

} // namespace

TEST(MenuPanelsTest, TheSettingsKeyOpensThePanelWhoseSwitchesTheAttemptShares) {
    TempFolder folder;
    // One file serves every run in this test. Each block closes its game before the next opens the
    // file, which is what makes the later ones count as restarts.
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
        // Vibration is left out on purpose: the attempt must later show it still on, which proves
        // that the switches do not disturb one another.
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
        // These keys store the muted state, so 1 means off. Blood is kept elsewhere and is checked
        // through the next scene instead.
        EXPECT_EQ(reopened.GetInt("SOUND"), 1);
        EXPECT_EQ(reopened.GetInt("MUSIC"), 1);
    }
    GameScenes again(file);
    // The attempt's scene has its own controller, so the states it shows can only have come
    // through the file.
    SoundMusicManager& attempt = settingsOf(again, "TEST");
    EXPECT_TRUE(attempt.muteSound);
    EXPECT_TRUE(attempt.muteMusic);
    EXPECT_FALSE(attempt.btns[SoundMusicManager::SoundSwitch]->on());
    EXPECT_FALSE(attempt.btns[SoundMusicManager::MusicSwitch]->on());
    EXPECT_FALSE(attempt.btns[SoundMusicManager::BloodSwitch]->on()) << "blood was turned off in the menu";
    EXPECT_TRUE(attempt.btns[SoundMusicManager::VibrationSwitch]->on());
}

TEST(MenuPanelsTest, AvatarsAreBoughtAndWornAndTheWornOneShowsAfterARestart) {
    TempFolder folder;
    const auto file = folder.path / "settings.sqlite";
    // Copied out of the first menu, because the later blocks compare against it after that menu is
    // destroyed.
    std::vector<std::string> pictures;
    {
        GameScenes g(file);
        g.open("Menu");
        g.w.frame();
        StartManager& menu = *StartManager::Instance.get();
        ASSERT_TRUE(menu.Avatar && menu.PanelProfile);
        // The taps below use avatars 0, 1 and 2.
        ASSERT_GE(menu.avatarPictures.size(), 3u);
        pictures = menu.avatarPictures;
        EXPECT_EQ(menu.Avatar->sprite(), pictures[0]) << "a new player wears avatar 0";

        g.world().find("MenuCanvas")->transform().find("Player")->gameObject().getComponent<engine::Button>()->click();
        g.w.frame();
        ASSERT_TRUE(menu.PanelProfile->activeInHierarchy());
        Profile* profile = menu.PanelProfile->getComponent<Profile>();
        ASSERT_TRUE(profile);
        // One item for each picture, so the same index names an avatar in both lists.
        ASSERT_EQ(profile->avatarItems.size(), menu.avatarPictures.size());
        auto tap = [&](int i) { profile->avatarItems[static_cast<size_t>(i)]->button->click(); };
        const int price1 = profile->avatarItems[1]->price, price2 = profile->avatarItems[2]->price;
        ASSERT_LT(price1, price2);

        // Adding the difference makes the balance exactly price1 + 10, whatever it was before.
        // That pays for avatar 1 and leaves 10; the refusal of avatar 2 depends on its price being
        // above this balance.
        CoinManager::add(price1 + 10 - CoinManager::coin);
        tap(2);  // too few coins
        EXPECT_FALSE(profile->avatarItems[2]->unlock);
        EXPECT_EQ(menu.Avatar->sprite(), pictures[0]) << "a locked avatar leaves the current one";
        tap(1);  // bought and worn
        EXPECT_TRUE(profile->avatarItems[1]->unlock);
        EXPECT_EQ(CoinManager::coin, 10);
        EXPECT_EQ(menu.Avatar->sprite(), pictures[1]);
        // Going back to avatar 0 first makes the next tap a real change of an owned avatar and not
        // a tap on the one already worn.
        tap(0);
        EXPECT_EQ(menu.Avatar->sprite(), pictures[0]);
        tap(1);  // owned: worn again for free
        EXPECT_EQ(CoinManager::coin, 10);
        EXPECT_EQ(menu.Avatar->sprite(), pictures[1]);
        EXPECT_EQ(profile->avatarItems[1]->gameObject().getComponent<engine::Image>()->borderColor,
                  engine::Color::rgba8(255, 196, 46)) << "the worn avatar is ringed";
    }
    {
        engine::SettingsStore reopened(file);
        // The last tap was on avatar 1, so that is the one recorded as worn; the refused avatar 2
        // must not be marked as owned.
        EXPECT_EQ(reopened.GetInt("CurrentAvatar"), 1);
        EXPECT_EQ(reopened.GetInt("Avatar1"), 1);
        EXPECT_EQ(reopened.GetInt("Avatar2"), 0);
        EXPECT_EQ(reopened.GetInt("COIN"), 10);
    }
    {
        GameScenes again(file);
        again.open("Menu");
        again.w.frame();
        EXPECT_EQ(StartManager::Instance->Avatar->sprite(), pictures[1]);
    }
    {
        // Changes the file between two runs, so that the next start finds an avatar recorded as
        // worn but not as owned.
        engine::SettingsStore edited(file);
        edited.SetInt("CurrentAvatar", 2);  // an avatar never bought
        edited.Save();
    }
    GameScenes edited(file);
    // Starts capturing before the scene opens, since the message is written while the menu loads.
    engine::LogCapture log;
    edited.open("Menu");
    edited.w.frame();
    // The fallback is avatar 0, not avatar 1, although that one is owned and was the last one
    // worn.
    EXPECT_EQ(StartManager::Instance->Avatar->sprite(), pictures[0]);
    EXPECT_TRUE(log.contains("avatar 2 is not owned"));
}

TEST(MenuPanelsTest, EscClosesTheOpenPanelDrawnOnTopOnePerPressAndLeavesTheBareMenuAlone) {
    GameScenes g;
    g.open("Menu");
    g.w.frame();
    StartManager& menu = *StartManager::Instance.get();
    SoundMusicManager& settings = *SoundMusicManager::Instance.get();
    auto& input = g.world().system<engine::InputSystem>();
    // The release is part of the step: without it the next call would not be a new press. The half
    // second after it gives the panel time to close.
    auto esc = [&] {
        input.pushKey(engine::Key::Escape, true);
        g.w.frame();
        input.pushKey(engine::Key::Escape, false);
        g.w.run(0.5);
    };
    // Opened in another order than they are stacked: what is drawn on top closes first.
    settings.BtnSetting();
    menu.clickExit();
    menu.ProfileClick();
    menu.clickPlay();
    g.w.run(0.5);
    // Listed from the top of the drawing order down. The panels were opened as settings, exit,
    // profile, map list, so closing by oldest first or by newest first would both break this
    // sequence.
    const std::vector<std::pair<const char*, engine::GameObject*>> topDown{
        {"settings", settings.settingPanel.get()},
        {"profile", menu.PanelProfile.get()},
        {"map list", menu.panelMap.get()},
        {"exit confirmation", menu.panelExit.get()}};
    // Before each press the panels from this index on must still be open, and after it only the
    // one at the index may have closed. Four presses therefore empty the list, one panel at a
    // time.
    for (size_t closed = 0; closed < topDown.size(); ++closed) {
        for (size_t i = closed; i < topDown.size(); ++i)
            ASSERT_TRUE(topDown[i].second && topDown[i].second->activeInHierarchy()) << topDown[i].first << " is open";
        esc();
        EXPECT_FALSE(topDown[closed].second->activeInHierarchy()) << "Esc closes the " << topDown[closed].first;
        for (size_t i = closed + 1; i < topDown.size(); ++i)
            EXPECT_TRUE(topDown[i].second->activeInHierarchy()) << "one press closes one panel; " << topDown[i].first;
    }
    EXPECT_FALSE(BadLogic::pause) << "the map list closed through its back button, which unpauses the intro";
    EXPECT_FALSE(input.quitRequested()) << "the exit confirmation closed as STAY, not LEAVE";

    // A fifth press, with nothing open, must neither bring a panel back nor ask the game to quit.
    esc();
    for (const auto& [name, panel] : topDown) EXPECT_FALSE(panel->activeInHierarchy()) << name << " stays closed";
    EXPECT_FALSE(input.quitRequested());
}

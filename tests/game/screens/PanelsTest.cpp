// The shipped panel templates at work: the settings panel's four switches (each saved the moment
// it flips, read back from a reopened store, and shown again by the next scene), effects that
// follow the sound switch at once, and the rating prompt's pages and its store link.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/store/StoreTestSupport.h"
#include "game/GameComponents.h"
#include "game/ragdoll/CheckBlood.h"
#include "game/screens/ButtonTwoSprite.h"
#include "game/screens/PanelRate.h"
#include "game/screens/SoundMusicManager.h"
#include "game/screens/SoundScript.h"
#include "game/screens/WidgetKit.h"

using namespace engine;

namespace {

// Makes a clip of zeroed samples, so tests can play sound without a file. The length counts two
// values per sample step: half a second holds kSampleRate values.
std::shared_ptr<AudioClip> quiet(float seconds) {
    return std::make_shared<AudioClip>("quiet",
                                       std::vector<std::int16_t>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate) * 2));
}

// Stretched with zero offsets; both templates in these tests are placed with it.
const engine::UiPlace kFull{"stretch", {0, 0}, {0, 0}};

// Gives null when the path is missing or the object there has no button.
Button* buttonAt(GameObject& root, const std::string& path) {
    Transform* t = root.transform().find(path);
    return t ? t->gameObject().getComponent<Button>() : nullptr;
}

// Holds a store in a scratch folder and a world that can be thrown away and rebuilt over it, which
// is how a test plays a restart. SetUp builds no scene, so each test or derived fixture makes its
// own.
struct PanelsTest : ::testing::Test {
    void SetUp() override {
        // The templates bring their own components, so the game's component types must be
        // registered before one is placed.
        registerGameComponents(ComponentRegistry::instance());
        Statics::resetAll();
        reopen();
    }
    void TearDown() override {
        // The world goes first, while the settings its components use are still there. Prefs is
        // then detached, because it was given a plain pointer to the store that is destroyed next.
        world.reset();
        Prefs::use(nullptr);
        store.reset();
        Statics::resetAll();
    }
    /// The store closed and opened again from its file, as at the next start of the game.
    void reopen() {
        world.reset();
        Prefs::use(nullptr);
        store = std::make_unique<SettingsStore>(dir / "settings.sqlite");
        Prefs::use(store.get());
        // Clears what static state remembers, so the next scene can learn the switches only from
        // the file.
        Statics::resetAll();
    }
    /// A scene of the music, an effect player and the settings panel with its controller.
    void buildScene() {
        world = std::make_unique<World>();
        GameObject* m = world->createGameObject("Music");
        m->tag = SoundMusicManager::kMusicTag;
        music = m->addComponent<AudioSource>();
        music->setClip(quiet(1));
        music->setLoop(true);
        GameObject* fx = world->createGameObject("Sounds");
        // Inactive until every source slot and the clips are filled, so the effect player does not
        // wake up half wired.
        fx->setActive(false);
        sound = fx->addComponent<SoundScript>();
        // Every slot gets a source of its own on the same object, which lets a test check one kind
        // of effect by its index.
        for (auto& s : sound->ads) s = fx->addComponent<AudioSource>();
        sound->clipBodyHit = {quiet(0.5f), quiet(0.5f), quiet(0.5f)};
        fx->setActive(true);
        GameObject* canvas = UiBuilder::canvas(*world, "HUD");
        GameObject* panel = WidgetKit::place(*canvas, SoundMusicManager::kTemplate, "Settings", kFull);
        ASSERT_NE(panel, nullptr);
        manager = panel->getComponent<SoundMusicManager>();
        ASSERT_NE(manager, nullptr);
        // The music source must be assigned before the panel is activated, since the controller
        // applies the stored switches to it at the start of the scene.
        manager->adBG = music;
        panel->setActive(true);
        world->frame(1.0f / 60);
    }
    // Reads the saved record from disk through a second store. With no record it gives an empty
    // object, so a lookup falls back to the caller's default.
    nlohmann::json storedRecord() {
        SettingsStore reader(dir / "settings.sqlite");
        return nlohmann::json::parse(reader.GetString("savedata", "{}"));
    }
    // A missing key gives -1, which differs from both switch values, 0 for on and 1 for off.
    int storedInt(const char* key) {
        SettingsStore reader(dir / "settings.sqlite");
        return reader.GetInt(key, -1);
    }

    storetest::TempDir dir;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<World> world;
    // These point into the current world: reopen leaves them dangling and buildScene sets them
    // again.
    AudioSource* music = nullptr;
    SoundScript* sound = nullptr;
    SoundMusicManager* manager = nullptr;
};

TEST_F(PanelsTest, EachSwitchIsSavedWhenItFlipsAndRestoredByTheNextScene) {
    struct Case {
        const char* row;
        SoundMusicManager::Switch picture;
        // Both checks take the fixture as an argument because the world and its objects are
        // replaced between calls. Vibration has nothing else in this scene to act on, so its
        // applied check reads the switch itself.
        std::function<bool(PanelsTest&)> stored;   // the setting is on, read from a reopened store
        std::function<bool(PanelsTest&)> applied;  // the setting is on, as the scene acts on it
    } cases[] = {
        {"Music", SoundMusicManager::MusicSwitch, [](PanelsTest& t) { return t.storedInt("MUSIC") == 0; },
         [](PanelsTest& t) { return t.music->isPlaying() && !t.music->mute(); }},
        {"Sound", SoundMusicManager::SoundSwitch, [](PanelsTest& t) { return t.storedInt("SOUND") == 0; },
         [](PanelsTest& t) { return !t.sound->ads[0]->mute() && !t.sound->muteSound; }},
        {"Vibration", SoundMusicManager::VibrationSwitch,
         [](PanelsTest& t) { return t.storedRecord().value("onVibra", true); },
         [](PanelsTest& t) { return t.manager->btns[SoundMusicManager::VibrationSwitch]->on(); }},
        {"Blood", SoundMusicManager::BloodSwitch, [](PanelsTest& t) { return t.storedRecord().value("showBlood", true); },
         [](PanelsTest&) { return CheckBlood::blood; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        buildScene();
        ASSERT_EQ(manager->btns.size(), 4u);
        ButtonTwoSprite* picture = manager->btns[c.picture].get();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(c.applied(*this));
        EXPECT_EQ(picture->img->sprite(), "switch_on");

        manager->BtnSetting();
        buttonAt(*manager->settingPanel, std::string("Card/Rows/") + c.row + "/Switch")->click();
        // The stored check is made only after a flip, when the setting has surely been written; a
        // key not yet on file would read as -1 and not as on.
        EXPECT_FALSE(c.stored(*this)) << "saved at once, before any exit";
        EXPECT_FALSE(c.applied(*this));
        EXPECT_EQ(picture->img->sprite(), "switch_off");

        reopen();
        buildScene();
        EXPECT_FALSE(c.applied(*this)) << "the next scene starts with the switch off";
        // Looked up again through the new manager, as the earlier picture pointer belonged to the
        // destroyed scene.
        EXPECT_EQ(manager->btns[c.picture]->img->sprite(), "switch_off");
        manager->BtnSetting();
        // Flipping back on leaves the file with every setting on, which the next row expects of
        // its first scene.
        buttonAt(*manager->settingPanel, std::string("Card/Rows/") + c.row + "/Switch")->click();
        EXPECT_TRUE(c.stored(*this));
        EXPECT_TRUE(c.applied(*this));
        reopen();
    }
}

TEST_F(PanelsTest, EffectsFollowTheSoundSwitchWithinTheAttempt) {
    buildScene();
    sound->clipBeakVehicle = {quiet(0.5f), quiet(0.5f)};
    sound->clipFireWork = quiet(0.5f);
    // The call toggles, so this one turns sound off and the one further down turns it on again.
    manager->MuteSound();
    sound->_PlayTick();
    sound->playClip_fireWork();
    sound->_playClipBreakVehicle();
    EXPECT_FALSE(sound->ads[4]->isPlaying()) << "no tick while sound is off";
    // Fireworks and vehicle breaks share this source, so one check covers both calls.
    EXPECT_FALSE(sound->ads[2]->isPlaying()) << "nor fireworks, which otherwise play over anything";
    manager->MuteSound();
    sound->_PlayTick();
    EXPECT_TRUE(sound->ads[4]->isPlaying()) << "sound back on plays at once, not from the next attempt";
    EXPECT_FALSE(sound->ads[4]->mute());
    sound->_playClipBreakVehicle();
    EXPECT_TRUE(sound->ads[2]->isPlaying());
}

TEST_F(PanelsTest, TheSettingsPanelOpensAndClosesFromItsControls) {
    buildScene();
    EXPECT_FALSE(manager->settingPanel->activeSelf());
    manager->BtnSetting();
    EXPECT_TRUE(manager->settingPanel->activeSelf());
    buttonAt(*manager->settingPanel, "Card/Close")->click();
    EXPECT_FALSE(manager->settingPanel->activeSelf());
    manager->BtnSetting();
    // Close and Done are separate controls, so the panel is opened again to try the second one.
    buttonAt(*manager->settingPanel, "Card/Done")->click();
    EXPECT_FALSE(manager->settingPanel->activeSelf());
}

// Replaces the scene with one that holds only the rating prompt. The inherited music, sound and
// manager pointers stay null here.
struct RatePanelTest : PanelsTest {
    void SetUp() override {
        PanelsTest::SetUp();
        world = std::make_unique<World>();
        GameObject* canvas = UiBuilder::canvas(*world, "HUD");
        GameObject* go = WidgetKit::place(*canvas, PanelRate::kTemplate, "PanelRate", kFull);
        ASSERT_NE(go, nullptr);
        // Hidden first, so that it is open() that brings the prompt up, as in the tests that open
        // it again.
        go->setActive(false);
        rate = go->getComponent<PanelRate>();
        ASSERT_NE(rate, nullptr);
        rate->open();
        world->frame(1.0f / 60);
    }
    Button* control(const char* path) { return buttonAt(rate->gameObject(), path); }
    // An unbound star appears as "?", so it shows up as a mismatch in the comparison.
    std::vector<std::string> stars() const {
        std::vector<std::string> out;
        for (const auto& s : rate->ImgbtnStar) out.push_back(s ? s->sprite() : "?");
        return out;
    }
    PanelRate* rate = nullptr;
};

TEST_F(RatePanelTest, FiveStarsThenTwoTurnsTheRestOffAndOffersFeedbackInsteadOfTheStore) {
    using V = std::vector<std::string>;
    EXPECT_EQ(stars(), V(5, "star_off"));
    EXPECT_FALSE(rate->btnConfirm->interactable) << "nothing to confirm before a star is chosen";

    // The stars are named from zero: Star4 is the fifth, and Star1 further down gives a StarNum of
    // 2.
    control("Card/Stars/Row/Star4")->click();
    EXPECT_EQ(stars(), V(5, "star"));
    EXPECT_TRUE(rate->btnConfirm->gameObject().activeSelf());
    EXPECT_TRUE(rate->btnConfirm->interactable);
    EXPECT_FALSE(rate->btnShowSendFB->gameObject().activeSelf());
    EXPECT_EQ(rate->txtContent->text(), PanelRate::kPraise);

    control("Card/Stars/Row/Star1")->click();
    EXPECT_EQ(rate->StarNum, 2);
    EXPECT_EQ(stars(), (V{"star", "star", "star_off", "star_off", "star_off"}));
    EXPECT_FALSE(rate->btnConfirm->gameObject().activeSelf());
    EXPECT_TRUE(rate->btnShowSendFB->gameObject().activeSelf());
    EXPECT_EQ(rate->txtContent->text(), PanelRate::kAskFeedback);
}

TEST_F(RatePanelTest, ConfirmBelowFiveStarsLeadsToFeedbackAndNeverToTheStore) {
    LogCapture log;
    // SetStar also counts from zero, so 3 means four stars, the highest rating that still leads to
    // feedback.
    rate->SetStar(3);
    rate->Confirm();
    EXPECT_FALSE(rate->RateStar->activeSelf());
    EXPECT_TRUE(rate->SendFeedBack->activeSelf());
    EXPECT_TRUE(rate->gameObject().activeSelf());
    EXPECT_FALSE(log.contains("rate: would open"));

    rate->FieldFeedBack->setText("the ramp is too short");
    control("Card/Feedback/Send")->click();
    EXPECT_FALSE(rate->gameObject().activeSelf()) << "sending closes the prompt";
    EXPECT_TRUE(log.contains("not sent")) << "nothing can carry it yet, and it says so";

    rate->open();
    EXPECT_TRUE(rate->RateStar->activeSelf()) << "the next opening starts on the star page";
    EXPECT_FALSE(rate->SendFeedBack->activeSelf());
}

TEST_F(RatePanelTest, FiveStarsAndConfirmHandOverTheStoreLinkAndClose) {
    LogCapture log;
    control("Card/Stars/Row/Star4")->click();
    control("Card/Stars/Confirm")->click();
    EXPECT_TRUE(log.contains("rate: would open " + rate->storeLink())) << "a headless run logs the link";
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // of the link.
    EXPECT_EQ(rate->storeLink().rfind("https://", 0), 0u);
    EXPECT_FALSE(rate->gameObject().activeSelf());

    // Confirming closed the prompt, so it is opened again. The replaced page is not a web address,
    // and the log must show that it was refused.
    rate->open();
    rate->storePage = "file:///etc/";
    rate->SetStar(4);
    rate->Confirm();
    EXPECT_TRUE(log.contains("only http and https links open"));
}

} // namespace

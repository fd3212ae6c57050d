// What happens around an attempt in the real attempt scene: pause freezes the world and its
// scaled-time routines, the rating prompt opens at the seventh end of a run and never again once
// shown, the try offer follows every third ordinary end while a map is locked, and a try of a
// locked map hides retry and writes no level points.
#include <gtest/gtest.h>

#include <memory>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/persistence/Datacontroller.h"
#include "game/levels/MapCatalogue.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/scenes/AttemptTuning.h"
#include "game/scoring/ScoreManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PanelRate.h"
#include "game/screens/PauseManager.h"
#include "game/screens/SoundMusicManager.h"
#include "game/screens/TryMapOffer.h"
#include "services/Services.h"
#include "services/ads/ScriptedAdNetwork.h"
#include "support/SessionInput.h"

namespace {

using namespace scenetest;

// Null covers both a path that leads nowhere and an object that carries no Button. Tests that
// click the result at once rely on the path matching the panel's template.
engine::Button* buttonAt(engine::GameObject& root, const char* path) {
    engine::Transform* t = root.transform().find(path);
    return t ? t->gameObject().getComponent<engine::Button>() : nullptr;
}

/// Counts the resumptions of a routine that waits scaled seconds and one that waits real seconds.
struct Clocks : engine::Behaviour {
    // Counts of finished waits. They never go back, so a test takes a snapshot and compares later
    // readings with it.
    int scaledTicks = 0, realTicks = 0;
    void start() override {
        startCoroutine(scaled());
        startCoroutine(real());
    }
    // The tick comes after the wait, so a wait cut short by a pause is not counted until it has
    // run to its end.
    engine::Routine scaled() {
        for (;;) {
            co_await engine::WaitForSeconds(0.1f);
            ++scaledTicks;
        }
    }
    engine::Routine real() {
        for (;;) {
            co_await engine::WaitForSecondsRealtime(0.1f);
            ++realTicks;
        }
    }
};

/// The flight of an attempt in progress: throws the body and waits until it is in the air.
PlayerMovement* launch(AttemptSession& s) {
    // Needs a loaded attempt scene, since the controls are reached through its
    // PlayerControlManager. The press is held for 30 frames (half a second) before the release,
    // and 20 more frames carry the body off its start. The result can be null, so a test that uses
    // the body checks it first.
    PlayerControlManager* c = PlayerControlManager::Instance.get();
    c->OnStartPress();
    frames(s, 30);
    c->OnFinishPress();
    frames(s, 20);
    return c->playerMovement.get();
}

/// An end of attempt as the body's rest detection calls it, then (when `retry`) the retry button.
void endAttempt(AttemptSession& s, bool retry = true) {
    // The frames after the end let the scene react before the button is looked at. A hidden retry
    // button is passed over, which leaves the attempt ended.
    GUIManager::Instance->OnEndGame();
    frames(s, 2);
    if (retry && GUIManager::Instance->btnRePlay->gameObject().activeSelf()) {
        GUIManager::Instance->btnRePlay->click();
        frames(s, 2);
    }
}

// Writes a flag for each map in the catalogue, 0 for the listed indexes and 1 for the rest, so a
// second call fully replaces the first: {2} locks the third map alone and {} locks none. The
// callers load the scene again afterwards so that it starts with the new flags.
void unlockAllBut(const std::vector<int>& locked) {
    const auto maps = MapCatalogue::load().maps;
    for (size_t i = 0; i < maps.size(); ++i)
        Saved::set(Keys::unlocked(maps[i].name), std::find(locked.begin(), locked.end(), int(i)) == locked.end() ? 1 : 0);
}

} // namespace

TEST(AttemptFlow, PauseFreezesPhysicsAndScaledRoutinesUntilResume) {
    AttemptSession s({0, 3});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    // The clocks live in the session's own world, so they are stepped by the same frames and the
    // same time scale as the body.
    auto* clocks = s.world().createGameObject("Clocks")->addComponent<Clocks>();
    GUIManager* gui = GUIManager::Instance.get();
    ASSERT_TRUE(gui->pauseManager && gui->btnPause);
    PlayerMovement* body = launch(s);
    ASSERT_TRUE(body && body->rg2d);

    gui->btnPause->getComponent<engine::Button>()->click();
    frames(s, 1);
    EXPECT_TRUE(gui->paused());
    EXPECT_TRUE(BadLogic::pause);
    // The snapshot is taken one frame after the click, when the pause is already in force. Taken
    // before it, a last moving frame would look like a leak in the freeze.
    const engine::Vector2 at = body->rg2d->position();
    const int scaled = clocks->scaledTicks, real = clocks->realTicks;
    frames(s, 60);
    EXPECT_EQ(body->rg2d->position(), at) << "the body hangs in the air while paused";
    EXPECT_EQ(clocks->scaledTicks, scaled) << "routines on scaled time wait";
    // Sixty frames are one second, room for about ten waits of 0.1 s. Asking for more than five
    // leaves slack for waits that end on the next whole frame.
    EXPECT_GT(clocks->realTicks, real + 5) << "routines on real time run (the panel's own animation)";

    buttonAt(gui->pauseManager->gameObject(), "Card/Buttons/Resume")->click();
    // Ten frames are about 0.17 s, longer than the 0.1 s scaled wait, so at least one scaled tick
    // has to fall within them.
    frames(s, 10);
    EXPECT_FALSE(gui->paused());
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_NE(body->rg2d->position(), at) << "the flight goes on";
    EXPECT_GT(clocks->scaledTicks, scaled);
}

TEST(AttemptFlow, EscapeOpensAndClosesThePausePanelAndItsButtonsAct) {
    AttemptSession s({0, 3});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    GUIManager* gui = GUIManager::Instance.get();
    auto& input = s.world().system<engine::InputSystem>();
    // Press and release each get a frame of their own, so the later Escape arrives as a new press
    // and not as a key still held.
    input.pushKey(engine::Key::Escape, true);
    frames(s, 1);
    input.pushKey(engine::Key::Escape, false);
    frames(s, 1);
    ASSERT_TRUE(gui->paused());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    input.pushKey(engine::Key::Escape, true);
    frames(s, 1);
    input.pushKey(engine::Key::Escape, false);
    frames(s, 1);
    EXPECT_FALSE(gui->paused()) << "Esc on the pause panel resumes";

    // Opened by a direct call, as the key's own path has been covered above. The settings then get
    // half a second to open.
    gui->showPause();
    buttonAt(gui->pauseManager->gameObject(), "Card/Buttons/Settings")->click();
    frames(s, 30);
    ASSERT_TRUE(SoundMusicManager::Instance && SoundMusicManager::Instance->settingPanel);
    EXPECT_TRUE(SoundMusicManager::Instance->settingPanel->activeSelf()) << "settings open over the pause panel";
    input.pushKey(engine::Key::Escape, true);
    frames(s, 1);
    input.pushKey(engine::Key::Escape, false);
    frames(s, 1);
    EXPECT_FALSE(SoundMusicManager::Instance->settingPanel->activeSelf()) << "Esc closes the settings first";
    EXPECT_TRUE(gui->paused()) << "and leaves the game paused under them";
    // The attempt has to run again before the launch below, because a frozen world would not carry
    // the body anywhere.
    gui->hidePause();

    // Capturing starts here so that the event lines looked for can come only from the clicks that
    // follow.
    engine::LogCapture log;
    launch(s);
    gui->showPause();
    buttonAt(gui->pauseManager->gameObject(), "Card/Buttons/Retry")->click();
    frames(s, 2);
    EXPECT_FALSE(gui->paused());
    EXPECT_FALSE(BadLogic::playing) << "retry puts the body back on its start";
    EXPECT_TRUE(log.contains("Event click reset"));

    gui->showPause();
    // No frame runs after this click, so the event line has to be logged within the click itself.
    buttonAt(gui->pauseManager->gameObject(), "Card/Buttons/Menu")->click();
    EXPECT_TRUE(log.contains("Event click_menu"));
}

TEST(AttemptFlow, TheRatingPromptOpensAtTheSeventhEndOfARunAndOnlyOnce) {
    AttemptSession s({0, 5});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    // Nine ends cover both sides of the seventh: one to six must leave the panel shut, and eight
    // and nine show that it does not come back.
    for (int end = 1; end <= 9; ++end) {
        SCOPED_TRACE(end);
        // Retry is left out because the panel must be examined while the attempt is still ended;
        // ClickAgain below does the restart.
        endAttempt(s, false);
        PanelRate* rate = GUIManager::Instance->PanelRate.get();
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->gameObject().activeSelf(), end == 7);
        // Read before Close is clicked, so the flag has to be saved when the prompt opens, not
        // when it is answered.
        EXPECT_EQ(Saved::get(Keys::ShowRate), end >= 7 ? 1 : 0);
        // Without this the panel would still be open at the eighth end and fail the check there.
        if (end == 7) buttonAt(rate->gameObject(), "Card/Stars/Close")->click();
        GUIManager::Instance->ClickAgain();
        frames(s, 2);
    }

    // A later run of the same installation: its seventh end asks no more.
    BadLogic::countShowRate = 0;
    // Only the counter went back to zero; Keys::ShowRate is still 1 in the save. Reaching seven
    // again must therefore not be enough to open the panel.
    for (int end = 1; end <= 7; ++end) endAttempt(s);
    EXPECT_FALSE(GUIManager::Instance->PanelRate->gameObject().activeSelf());
}

TEST(AttemptFlow, TheTryOfferFollowsEveryThirdOrdinaryEndWhileAMapIsLocked) {
    AttemptSession s({0, 9});
    ASSERT_TRUE(s.ok());
    unlockAllBut({2});
    engine::World::current().scenes().loadScene("TEST");
    frames(s, 3);
    GUIManager* gui = GUIManager::Instance.get();
    ASSERT_TRUE(gui->showTry);
    EXPECT_EQ(BadLogic::mapTrying, 2) << "the only locked map";
    // The picture list shares its index with the map catalogue, so locked map 2 must show picture
    // 2.
    EXPECT_EQ(gui->imgMap->sprite(), AttemptTuning::load().mapPictures[2]);
    // Six ends make two full rounds: the offer is due at 3 and 6 and must stay away at 1, 2, 4 and
    // 5.
    for (int end = 1; end <= 6; ++end) {
        SCOPED_TRACE(end);
        GUIManager::Instance->OnEndGame();
        frames(s, 60);  // one second: not yet
        EXPECT_FALSE(gui->PanelTryMap->activeSelf());
        // Together with the 60 frames above this makes 100, about 1.67 s, so the offer's delay has
        // to end between one second and that point.
        frames(s, 40);
        EXPECT_EQ(gui->PanelTryMap->activeSelf(), end % 3 == 0);
        if (end % 3 == 0) {
            auto* offer = gui->PanelTryMap->getComponent<TryMapOffer>();
            EXPECT_EQ(offer->txtName->text(), MapCatalogue::load().maps[2].name);
            buttonAt(*gui->PanelTryMap, "Card/Close")->click();
            EXPECT_FALSE(gui->PanelTryMap->activeSelf());
        }
        gui->ClickAgain();
        frames(s, 2);
    }

    // A retry within the delay drops the offer: it would cover the next throw.
    for (int end = 1; end <= 3; ++end) {
        // The third of these ends is due for an offer just as 3 and 6 were, but each restart comes
        // two frames after its end, well inside the delay.
        gui->OnEndGame();
        frames(s, 2);
        gui->ClickAgain();
    }
    // Two seconds, longer than the 100 frames within which a due offer appeared above, so one that
    // was merely late would be seen.
    frames(s, 120);
    EXPECT_FALSE(gui->PanelTryMap->activeSelf());

    unlockAllBut({});
    engine::World::current().scenes().loadScene("TEST");
    frames(s, 3);
    // Fetched anew because the scene was loaded again; the pointer from before belongs to the
    // earlier scene.
    gui = GUIManager::Instance.get();
    EXPECT_FALSE(gui->showTry) << "the first map never counts as locked";
    for (int end = 1; end <= 6; ++end) {
        gui->OnEndGame();
        frames(s, 100);
        EXPECT_FALSE(gui->PanelTryMap->activeSelf());
        gui->ClickAgain();
    }
}

TEST(AttemptFlow, ATryPlaysTheLockedMapOnceWithoutLevelPointsOrRetry) {
    auto ads = std::make_shared<services::ScriptedAdNetwork>();
    // The scripted ad plays to its reward by itself, so the test need not drive it.
    ads->autoFinish = true;
    services::Services::useAds(ads);
    AttemptSession s({0, 9});
    ASSERT_TRUE(s.ok());
    unlockAllBut({1});
    engine::World::current().scenes().loadScene("TEST");
    frames(s, 30);
    ASSERT_EQ(BadLogic::mapTrying, 1);
    // Map 1 is the locked one being tried; its points are read now to be compared after the try
    // has ended.
    const int pointsBefore = Saved::get(Keys::Level(1));

    // The panel is opened by hand instead of through three ends, which keeps this test apart from
    // the offer's counting and its delay.
    GUIManager::Instance->PanelTryMap->setActive(true);
    engine::LogCapture log;
    buttonAt(*GUIManager::Instance->PanelTryMap, "Card/Watch")->click();
    frames(s, 60);
    EXPECT_TRUE(log.contains("Event watch video to try map"));
    // An assertion, because all that follows depends on the try having really begun.
    ASSERT_TRUE(log.contains("Event watch video to try map done")) << "the video was watched to its reward";
    EXPECT_TRUE(BadLogic::trying);
    EXPECT_EQ(BadLogic::nameMap, 1);

    // The pause panel offers no retry during a try, and the end brings none either.
    GUIManager* gui = GUIManager::Instance.get();
    gui->showPause();
    frames(s, 1);
    EXPECT_FALSE(buttonAt(gui->pauseManager->gameObject(), "Card/Buttons/Retry")->gameObject().activeSelf());
    gui->hidePause();
    const int offersBefore = BadLogic::countShowtry;
    launch(s);
    // A high score is forced in so that the end has something it could write. With a score of
    // zero, unchanged points would prove little.
    ScoreManager::Instance->curScore = 5000;
    gui->OnEndGame();
    frames(s, 2);
    // The end has already cleared the flag here, yet the retry button must still be hidden, so
    // that choice cannot rest on reading the flag afterwards.
    EXPECT_FALSE(BadLogic::trying);
    EXPECT_FALSE(gui->btnRePlay->gameObject().activeSelf());
    EXPECT_EQ(BadLogic::countShowtry, offersBefore) << "a try is not an ordinary end";
    EXPECT_EQ(Saved::get(Keys::Level(1)), pointsBefore) << "a try writes no level points";

    // Leaving the try goes back to the map played before it, not on to the locked one.
    gui->btnTomenu1->click();
    frames(s, 3);
    EXPECT_EQ(BadLogic::nameMap, 0);
    // The ad network is set for the whole process, so it is taken out again before other tests
    // run.
    services::Services::useAds(nullptr);
}

TEST(AttemptFlow, TheMenusCoinCountdownKeepsRunningDuringAttemptsAndStopsAtZero) {
    AttemptSession s({0, 3});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    EXPECT_FALSE(Saved::has(Keys::time));
    // Seventy frames are a little over a second, long enough for the countdown to have had its
    // first tick.
    frames(s, 70);
    EXPECT_EQ(Saved::get(Keys::time), 0) << "a countdown the menu never started reads 0, not a full countdown";

    Saved::set(Keys::time, 3);
    // The scene is loaded again so that it picks up the 3 just saved.
    engine::World::current().scenes().loadScene("TEST");
    frames(s, 2);
    // One second and two frames to spare, so exactly one tick falls in it: 3 becomes 2. The next
    // such stretch, under the pause, makes it 1.
    frames(s, 62);
    EXPECT_EQ(Saved::get(Keys::time), 2);
    GUIManager::Instance->showPause();
    frames(s, 62);
    EXPECT_EQ(Saved::get(Keys::time), 1) << "real seconds: it runs while the game is frozen";
    // Time for three more ticks when just one is left to count. A countdown without a stop would
    // end at -2.
    frames(s, 62 * 3);
    EXPECT_EQ(Saved::get(Keys::time), 0);
    EXPECT_EQ(GUIManager::Instance->time, 0);
}

TEST(AttemptFlow, TheFifthTapOnTheUnmarkedControlHidesTheHud) {
    AttemptSession s({0, 3});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    GUIManager* gui = GUIManager::Instance.get();
    ASSERT_FALSE(gui->anImg.empty());
    ASSERT_FALSE(gui->anText.empty());
    // Asserted for the whole list first, since the checks below follow each of these references
    // without looking.
    for (const auto& img : gui->anImg) ASSERT_TRUE(img) << "every listed element exists";
    for (const auto& text : gui->anText) ASSERT_TRUE(text);
    engine::Button* control = buttonAt(*s.world().find("HUD"), "AnUI");
    ASSERT_NE(control, nullptr);
    // The taps come with no frame between them, so the count must be kept by the clicks alone.
    for (int tap = 1; tap <= 4; ++tap) control->click();
    EXPECT_GT(gui->anText[0]->color.a, 0) << "four taps change nothing";
    control->click();
    for (const auto& img : gui->anImg) {
        // Hidden means fully transparent in each colour the element draws with. A shadow or an
        // upper colour left opaque would stay on screen without its image.
        EXPECT_EQ(img->color.a, 0);
        EXPECT_EQ(img->shadowColor.a, 0);
        // The upper colour is optional, so it is checked only on images that have one.
        if (img->topColor) {
            EXPECT_EQ(img->topColor->a, 0);
        }
    }
    for (const auto& text : gui->anText) EXPECT_EQ(text->color.a, 0);
    EXPECT_TRUE(Datacontroller::instance->anUI);
}

// The attempt as a desktop player meets it: the keys, the camera at scene start and after a
// retry, the level overview's clean view, a summary card that nothing of the HUD covers, and the
// eject button of a ride.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "engine/camera/CameraFollow.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/CameraEffectBeforeGame.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/screens/GUIManager.h"
#include "game/scenes/AttemptReadouts.h"
#include "game/scoring/ScoreEndGame.h"
#include "game/scoring/ScoreManager.h"
#include "game/vehicles/VehiclesMovement.h"
#include "support/SessionInput.h"

namespace {

using namespace scenetest;

/// Plays one full-charge attempt of pose 0 to its summary card.
void playToSummary(AttemptSession& s) {
    Autoplay autoplay({0, 0, 1, 1, 60});
    while (autoplay.afterFrame(s.world())) s.frame();
    // Exactly one result shows that a single attempt was played. A failed assertion returns from
    // this helper only; the calling test carries on.
    ASSERT_EQ(autoplay.results().size(), 1u);
    ASSERT_TRUE(GUIManager::Instance->scoreEndGame->gameObject().activeSelf());
}

engine::Vector3 camera() { return PlayerControlManager::Instance->procamera->transform().position(); }

// Where the follow camera belongs: the body's position without its depth, plus the camera's
// offset. A body at (3, 1) with an offset of (0, 2) gives (3, 3). The controller is read on each
// call, so the result follows a body rebuilt by a retry.
engine::Vector2 bodyView() {
    PlayerControlManager* c = PlayerControlManager::Instance.get();
    return engine::Vector2(c->playerMovement->transform().position()) + c->procamera->offset;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one spanning
// 0 to 10 and one starting at 10 give 10 < 10, which is false.
bool overlaps(const engine::RectF& a, const engine::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Walks depth first. An inactive object hides its whole subtree, while a disabled graphic hides
// only itself and its children are still visited. Parents above the starting object are not looked
// at.
void forEachDrawn(engine::GameObject& go, const std::function<void(engine::GameObject&)>& visit) {
    if (!go.activeSelf()) return;
    auto* g = go.getComponent<engine::Graphic>();
    if (g && g->enabled()) visit(go);
    for (engine::Transform* child : go.transform().children()) forEachDrawn(child->gameObject(), visit);
}

} // namespace

TEST(AttemptControls, SpaceAndRPlayWithoutDevelopmentModeAndEStaysADebugKey) {
    // The same key sequence runs in both modes, and only the outcome of E may differ.
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "player");
        AttemptSession s({0, 1});
        ASSERT_TRUE(s.ok());
        GUIManager::devKeys = dev;
        frames(s, 2);
        PlayerControlManager* c = PlayerControlManager::Instance.get();
        auto* play = c->btnPlay->getComponent<engine::Button>();
        // A Ref turns false once its object is destroyed, which is how the test later sees that R
        // replaced the body.
        engine::Ref<PlayerMovement> first = c->playerMovement;
        auto& input = s.world().system<engine::InputSystem>();

        input.pushKey(engine::Key::Space, true);
        frames(s, 30);
        EXPECT_TRUE(c->pressing) << "Space holds the play control";
        EXPECT_TRUE(play->isPressed()) << "and the control shows it";
        EXPECT_FALSE(GUIManager::Instance->panelUIGPL->activeSelf());
        // The bar and the thrown body's ratio are held to the same 0.2 bound, so a charge that is
        // shown but lost on release fails below.
        EXPECT_GT(c->progressBar->fillAmount(), 0.2f);
        input.pushKey(engine::Key::Space, false);
        frames(s, 2);
        EXPECT_TRUE(BadLogic::playing) << "releasing Space throws";
        EXPECT_GT(first->ratio, 0.2f);
        EXPECT_FALSE(c->btnPlay->activeSelf());

        pressKey(s, engine::Key::R);
        EXPECT_FALSE(first) << "R rebuilds the body";
        EXPECT_FALSE(BadLogic::playing);
        EXPECT_TRUE(c->btnPlay->activeSelf());

        pressKey(s, engine::Key::E);
        EXPECT_EQ(GUIManager::Instance->scoreEndGame->gameObject().activeSelf(), dev) << "E is a debug key";
        // The flag is static and outlives the session, so it is put back for the tests that
        // follow.
        GUIManager::devKeys = false;
    }
}

TEST(AttemptControls, KeysDoNotActThroughTheSummaryCard) {
    AttemptSession s({0, 5});
    ASSERT_TRUE(s.ok());
    playToSummary(s);
    PlayerControlManager* c = PlayerControlManager::Instance.get();
    // R destroys the body during play, so a Ref that is still set after the key press proves the
    // key was ignored.
    engine::Ref<PlayerMovement> body = c->playerMovement;
    pressKey(s, engine::Key::R);
    pressKey(s, engine::Key::Space);
    EXPECT_TRUE(body) << "the frozen attempt stays under its card";
    EXPECT_FALSE(c->pressing);
    EXPECT_TRUE(GUIManager::Instance->scoreEndGame->gameObject().activeSelf());
}

TEST(AttemptControls, TheSummaryCardShowsTheAttemptTotal) {
    AttemptSession s({0, 5});
    ASSERT_TRUE(s.ok());
    playToSummary(s);
    auto* readouts = s.world().findObjectOfType<AttemptReadouts>();
    ASSERT_TRUE(readouts && readouts->summaryTotal);
    const int total = ScoreManager::Instance->totalScore;
    // A positive total keeps the label check meaningful, as a label stuck at zero would otherwise
    // match an attempt that scored nothing.
    EXPECT_GT(total, 0);
    EXPECT_EQ(readouts->summaryTotal->text(), std::to_string(total));
    // The total does not change here, so the label must be corrected on the next frame even
    // without a new score.
    readouts->summaryTotal->setText("");
    s.frame();
    EXPECT_EQ(readouts->summaryTotal->text(), std::to_string(total)) << "a label changed from elsewhere is put right";
}

TEST(AttemptControls, EscapePressesThePauseButtonWhileItIsOffered) {
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    GUIManager* gui = GUIManager::Instance.get();
    // The test plugs its own button into the HUD, so that clicks caused by Escape can be counted.
    engine::Button* pause =
        engine::UiBuilder::button(gui->gameObject(), "Pause", "II", {"top-left", {60, 60}, {260, -24}}, engine::theme::slate, 28);
    int opened = 0;
    pause->onClick.addListener([&] { ++opened; });
    gui->btnPause = &pause->gameObject();
    pressKey(s, engine::Key::Escape);
    EXPECT_EQ(opened, 1);
    pause->interactable = false;
    pressKey(s, engine::Key::Escape);
    // Made usable again before it is hidden, so each of the two presses is blocked by one
    // condition alone.
    pause->interactable = true;
    pause->gameObject().setActive(false);
    pressKey(s, engine::Key::Escape);
    EXPECT_EQ(opened, 1) << "not while the button is disabled or hidden";
}

TEST(AttemptControls, TheSceneOpensWithTheCameraOnTheBody) {
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    // Checked from the very first frame, because a glide would show there as a distance above
    // 0.001 and might be over by the last one.
    for (int f = 0; f < 20; ++f) {
        s.frame();
        SCOPED_TRACE(f);
        EXPECT_LT(engine::Vector2::distance(camera(), bodyView()), 1e-3f) << "no glide in from elsewhere";
    }
}

TEST(AttemptControls, AfterRetryThePosePanelWaitsForTheCameraToGlideBack) {
    AttemptSession s({0, 5});
    ASSERT_TRUE(s.ok());
    playToSummary(s);
    GUIManager* gui = GUIManager::Instance.get();
    PlayerControlManager* c = PlayerControlManager::Instance.get();
    gui->btnRePlay->click();
    // shownAt is the first frame with the panel visible, and -1 means not yet. hiddenWhileFar
    // counts frames in which the panel was hidden with the camera over 2 units from home; without
    // it, a body that landed near its start would pass with no glide at all.
    int shownAt = -1, hiddenWhileFar = 0;
    // Stops at the first sighting, so the camera distance checked afterwards is the one at which
    // the panel appeared. The 240-frame cap ends the loop if it never does.
    for (int f = 0; f < 240 && shownAt < 0; ++f) {
        s.frame();
        EXPECT_TRUE(c->btnPlay->activeSelf()) << "the play control is there at once";
        if (gui->panelUIGPL->activeSelf()) shownAt = f;
        else if (engine::Vector2::distance(camera(), bodyView()) > 2) ++hiddenWhileFar;
    }
    ASSERT_GE(shownAt, 0) << "the panel comes back";
    EXPECT_GT(hiddenWhileFar, 5) << "it waited through the glide";
    EXPECT_LT(engine::Vector2::distance(camera(), bodyView()), 0.5f) << "it appeared with the camera home";

    // A throw started during the glide keeps the panel away.
    c->click_Reset(false);
    s.frame();
    EXPECT_FALSE(gui->panelUIGPL->activeSelf());
    c->OnStartPress();
    frames(s, 120);
    EXPECT_FALSE(gui->panelUIGPL->activeSelf()) << "charging: the panel stays hidden";
}

TEST(AttemptControls, TheOverviewShowsNoPowerBarAndTheBarComesBackWithThePlayControl) {
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    PlayerControlManager* c = PlayerControlManager::Instance.get();
    auto* overview = s.world().findObjectOfType<CameraEffectBeforeGame>();
    // The track is a separate object from the fill in progressBar, so both are checked: hiding the
    // fill alone would leave an empty bar.
    engine::GameObject* track = s.world().find("PowerBar");
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->activeInHierarchy());

    overview->btnZoomOut->click();
    frames(s, 1);
    // activeInHierarchy also counts inactive parents, so the check holds whichever object up the
    // tree is switched off.
    EXPECT_FALSE(c->progressBar->gameObject().activeInHierarchy());
    EXPECT_FALSE(track->activeInHierarchy()) << "no empty bar over the level";
    // Leaves the overview time to open before Done is clicked; the same wait follows the click,
    // since the controls need not return at once.
    frames(s, 240);
    overview->btnDone->click();
    frames(s, 240);
    EXPECT_TRUE(c->btnPlay->activeSelf());
    EXPECT_TRUE(c->progressBar->gameObject().activeInHierarchy());
    EXPECT_TRUE(track->activeInHierarchy());
}

TEST(AttemptControls, NothingOfTheHudCoversTheOpenSummaryCard) {
    AttemptSession s({0, 5});
    ASSERT_TRUE(s.ok());
    playToSummary(s);
    GUIManager* gui = GUIManager::Instance.get();
    engine::GameObject& overlay = gui->scoreEndGame->gameObject();
    engine::GameObject* card = s.world().find("Card");
    ASSERT_NE(card, nullptr);
    // Both sizes are 16:9, so this varies the resolution and not the shape of the screen.
    for (engine::Vector2 size : {engine::Vector2{1280, 720}, engine::Vector2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)));
        s.world().system<engine::UiSystem>().setOutputSize(size);
        frames(s, 60);
        // Read again for each size, after 60 frames for the layout to settle.
        engine::RectF cardRect = card->getComponent<engine::RectTransform>()->worldRect();
        int checked = 0;
        forEachDrawn(gui->gameObject(), [&](engine::GameObject& go) {
            // Climbs from the drawn object to the root and leaves out whatever sits under the
            // overlay, the card included. The return ends only this visit; the walk goes on with
            // the other objects.
            for (engine::Transform* t = &go.transform(); t; t = t->parent())
                if (&t->gameObject() == &overlay) return;  // the card's own layer
            // Counted after the filter, so the check below proves that at least six HUD graphics
            // were really compared and the test did not pass on an empty screen.
            ++checked;
            EXPECT_FALSE(overlaps(go.getComponent<engine::RectTransform>()->worldRect(), cardRect)) << go.name;
        });
        EXPECT_GT(checked, 5) << "the coin pill, best score and mission card are up";
    }
}

TEST(AttemptControls, TheEjectButtonShowsOnTheRideAndThrowsTheRider) {
    AttemptSession::Options o;
    o.vehicle = "GoKart";
    AttemptSession s(o);
    frames(s, 2);
    GUIManager* gui = GUIManager::Instance.get();
    PlayerControlManager* c = PlayerControlManager::Instance.get();
    ASSERT_TRUE(gui && gui->goBtnEject) << "the HUD names its eject button";
    ASSERT_TRUE(c->vehiclesMovement);
    // The button is followed through three states: hidden while seated, shown while driving, and
    // hidden again once the rider is out.
    EXPECT_FALSE(gui->goBtnEject->activeInHierarchy()) << "seated, before the start";
    // On a ride, the key that charges a throw on foot starts the vehicle.
    pressKey(s, engine::Key::Space);
    ASSERT_TRUE(c->vehiclesMovement->driving());
    EXPECT_TRUE(gui->goBtnEject->activeInHierarchy());
    gui->goBtnEject->getComponent<engine::Button>()->click();
    EXPECT_TRUE(c->vehiclesMovement->ejected());
    EXPECT_FALSE(gui->goBtnEject->activeInHierarchy());
}

// The attempt scene as the game builds it: wiring, the level overview, and
// whole attempts played through the on-screen controls (a real drop that scores, determinism).
#include <gtest/gtest.h>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraFollow.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinAnim.h"
#include "game/economy/CoinManager.h"
#include "game/levels/MapConfigScript.h"
#include "game/levels/MapManager.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/CameraEffectBeforeGame.h"
#include "game/ragdoll/CreateObjectPooling.h"
#include "game/ragdoll/DirectionAddForce.h"
#include "game/ragdoll/DustManager.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/ragdoll/SlowMotionManager.h"
#include "game/scenes/AttemptTuning.h"
#include "game/scenes/PoseCatalog.h"
#include "game/screens/GUIManager.h"
#include "game/screens/SoundMusicManager.h"
#include "game/screens/StartManager.h"
#include "game/screens/SoundScript.h"
#include "game/scoring/ScoreEndGame.h"
#include "support/SessionInput.h"

namespace {

using namespace scenetest;

// Plays one attempt in a session of its own and returns the results by value, so they outlive it.
// The session ends with the call, so two calls in a row never have two worlds alive at once. The
// checks are EXPECT because ASSERT can't be used in a function that returns a value.
std::vector<AttemptResult> play(int pose, float charge, int map = 0, std::uint64_t seed = 11) {
    AttemptSession session({map, seed});
    EXPECT_TRUE(session.ok());
    Autoplay autoplay({map, pose, charge, 1, 60});
    while (autoplay.afterFrame(session.world())) session.frame();
    EXPECT_FALSE(autoplay.failed()) << autoplay.error();
    return autoplay.results();
}

/// The coins the level's pickups still hold.
int coinsLeftInLevel(engine::World& world) {
    // Callers count before and after an attempt and take the difference as the coins picked up.
    // With 50 before and 35 after, 15 were collected.
    int left = 0;
    for (CoinAnim* c : world.findObjectsOfType<CoinAnim>())
        if (!c->collected) left += c->NumberCoinGet;
    return left;
}

} // namespace

TEST(TestScene, BuildsTheControllerLevelMarkersServicesAndHud) {
    // The braces hold the map index and the seed, in the order play() passes them.
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    PlayerControlManager* c = PlayerControlManager::Instance.get();
    ASSERT_NE(c, nullptr);
    PoseCatalog catalog = PoseCatalog::load();
    // The expected count comes from a fresh load of the catalog, so adding a pose needs no change
    // here, while a pose that fails to reach the controller is still noticed.
    EXPECT_EQ(c->maxIndexPose, static_cast<int>(catalog.poses.size()));
    EXPECT_EQ(c->skins.size(), 18u);
    EXPECT_TRUE(c->posFake.ragdoll());
    EXPECT_FLOAT_EQ(c->durationClick, AttemptTuning::load().durationClick);

    // Pose markers stand on the level's start point.
    ASSERT_TRUE(MapManager::Instance && MapManager::Instance->startPoint);
    engine::Vector3 start = MapManager::Instance->startPoint->position();
    engine::Vector3 root = c->playerMovement->transform().position();
    // Each pose has its own offset from the start point. Pose 0 is the one on show, so its offset
    // is added before comparing, with a small tolerance for float rounding.
    EXPECT_NEAR(root.x, start.x + catalog.poses[0].start.x, 1e-4f);
    EXPECT_NEAR(root.y, start.y + catalog.poses[0].start.y, 1e-4f);
    EXPECT_TRUE(c->POSE[0].directionAddForce->gameObject().activeSelf());
    // Only the pose on show may have its direction object active; the neighbour stands for those
    // that must stay hidden.
    EXPECT_FALSE(c->POSE[1].directionAddForce->gameObject().activeSelf());
    EXPECT_GT(c->curDirection->Direction.x, 0) << "every launch points down the level";

    GUIManager* gui = GUIManager::Instance.get();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->ControlManager.get(), c);
    EXPECT_TRUE(gui->panelUIGPL->activeSelf());
    EXPECT_FALSE(gui->txtCountdown->enabled());
    EXPECT_FALSE(gui->btnDone->activeSelf()) << "the back control waits for the overview";
    EXPECT_TRUE(gui->btnZoomOn->activeSelf());
    EXPECT_TRUE(gui->btnRePlay);
    EXPECT_FALSE(gui->scoreEndGame->gameObject().activeSelf());
    EXPECT_EQ(gui->txtCoinmain->text(), "0");

    ASSERT_TRUE(DustManager::Instance);
    AttemptTuning tuning = AttemptTuning::load();
    // The pools must already hold their full tuned number of objects, before anything has been
    // thrown. The cast matches the unsigned type of size().
    EXPECT_EQ(DustManager::Instance->obs->objectsPool.size(), static_cast<size_t>(tuning.dustPool));
    EXPECT_EQ(DustManager::Instance->Bloods->objectsPool.size(), static_cast<size_t>(tuning.bloodPool));
    EXPECT_TRUE(SlowMotionManager::Instance);
    ASSERT_TRUE(SoundScript::Instance);
    for (const auto& source : SoundScript::Instance->ads) EXPECT_TRUE(source);

    engine::GameObject* title = s.world().find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getComponent<engine::Text>()->text(), catalog.poses[0].title);
}

// Panels that are still closed bind their own buttons when they first open; what is on screen
// must already answer.
TEST(TestScene, EveryHudButtonOnScreenCallsAHandler) {
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    GUIManager* gui = GUIManager::Instance.get();
    ASSERT_NE(gui, nullptr);
    std::vector<std::string> dead;
    // Closed panels are left out by activeInHierarchy. Listeners of both events are added up, so a
    // button that answers only to pointer down still counts as working: 0 + 1 passes, and just 0 +
    // 0 is listed.
    for (engine::Button* b : gui->gameObject().getComponentsInChildren<engine::Button>(true))
        if (b->gameObject().activeInHierarchy() && b->onClick.listenerCount() + b->onPointerDown.listenerCount() == 0)
            dead.push_back(b->gameObject().name);
    // The names are joined into one message, so a single run reports every dead button instead of
    // stopping at the first.
    std::string names;
    for (const std::string& n : dead) names += " " + n;
    EXPECT_TRUE(dead.empty()) << "buttons that call nothing:" << names;
}

TEST(TestScene, TheOverviewFramesTheLevelAndGivesThePlayControlBack) {
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    auto* overview = s.world().findObjectOfType<CameraEffectBeforeGame>();
    ASSERT_NE(overview, nullptr);
    auto* config = MapManager::Instance->map->getComponent<MapConfigScript>();
    PlayerControlManager* c = PlayerControlManager::Instance.get();
    engine::Camera* camera = engine::Camera::main();
    // Taken before the overview changes the zoom, as the size the camera has to come back to at
    // the end.
    float playSize = camera->orthographicSize;

    // The play button, the HUD panel and the camera's follow component must be off as soon as the
    // click returns, so they are checked before another frame runs.
    overview->btnZoomOut->click();
    EXPECT_FALSE(c->btnPlay->activeSelf());
    EXPECT_FALSE(GUIManager::Instance->panelUIGPL->activeSelf());
    EXPECT_FALSE(c->procamera->enabled());
    frames(s, 240);
    EXPECT_TRUE(overview->btnDone->gameObject().activeSelf());
    // Vector2 leaves depth out of the distance, as the camera and the centre marker need not share
    // a z. The half-unit tolerances accept a camera that is close to its goal but not exactly on
    // it.
    EXPECT_LT(engine::Vector2::distance(camera->transform().position(), config->_Center->position()), 0.5f);
    EXPECT_NEAR(camera->orthographicSize, config->sizeCam, 0.5f);

    // The way back starts from this button, which is why its visibility is checked first. The
    // follow-up checks mirror the ones made after zooming out.
    overview->btnDone->click();
    frames(s, 240);
    EXPECT_TRUE(c->btnPlay->activeSelf());
    EXPECT_TRUE(GUIManager::Instance->panelUIGPL->activeSelf());
    EXPECT_FALSE(overview->btnDone->gameObject().activeSelf());
    EXPECT_FALSE(overview->btnZoomOut->gameObject().activeSelf()) << "once per scene";
    EXPECT_NEAR(camera->orthographicSize, playSize, 0.5f);
}

TEST(TestScene, AFullChargeThrowScoresAndEndsOnTheSummaryCard) {
    AttemptSession s({0, 5});
    ASSERT_TRUE(s.ok());
    // Must be counted before the throw, as collected pickups no longer add to the sum.
    const int inLevel = coinsLeftInLevel(s.world());
    EXPECT_GT(inLevel, 0);
    Autoplay autoplay({0, 0, 1, 1, 60});
    while (autoplay.afterFrame(s.world())) s.frame();
    ASSERT_EQ(autoplay.results().size(), 1u);
    const AttemptResult& r = autoplay.results()[0];
    const int pickedUp = inLevel - coinsLeftInLevel(s.world());
    EXPECT_GT(pickedUp, 0) << "a full throw down the stairs passes some coins";
    EXPECT_FALSE(r.reset);
    EXPECT_GT(r.damage, 0);
    EXPECT_GT(r.bones, 0);
    EXPECT_GE(r.total, r.damage);
    EXPECT_LT(r.gameSeconds, 30);
    GUIManager* gui = GUIManager::Instance.get();
    EXPECT_TRUE(gui->scoreEndGame->gameObject().activeSelf());
    EXPECT_TRUE(BadLogic::pause);
    // The balance starts at 0, and the attempt's own coins do not include the pickups, so both are
    // added. With 40 earned and 15 picked up, the HUD has to read "55".
    EXPECT_EQ(gui->txtCoinmain->text(), std::to_string(r.coins + pickedUp));
    EXPECT_EQ(gui->scoreEndGame->TEXTS[0]->text(), std::to_string(r.damage));

    gui->btnRePlay->click();
    frames(s, 2);
    EXPECT_FALSE(gui->scoreEndGame->gameObject().activeSelf());
    EXPECT_FALSE(BadLogic::pause);
    // checking must be false again after the replay, which tells a body waiting in its pose from
    // one that has been thrown.
    EXPECT_FALSE(PlayerControlManager::Instance->playerMovement->checking) << "a fresh body in its pose";
}

TEST(TestScene, TheSameAttemptPlayedTwiceScoresTheSame) {
    for (int pose : {0, 3}) {
        SCOPED_TRACE(pose);
        // Both runs use the default map and seed, and the first session is over before the second
        // begins. A difference can therefore come only from state left behind by the first run or
        // from something the seed does not control.
        std::vector<AttemptResult> a = play(pose, 1), b = play(pose, 1);
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(a[0].damage, b[0].damage);
        EXPECT_EQ(a[0].total, b[0].total);
        EXPECT_EQ(a[0].bones, b[0].bones);
        EXPECT_EQ(a[0].flips, b[0].flips);
        EXPECT_FLOAT_EQ(a[0].airTime, b[0].airTime);
        // Times are compared almost to the last bit, not within a loose tolerance, because a run
        // that is even one step longer is already a different run.
        EXPECT_DOUBLE_EQ(a[0].gameSeconds, b[0].gameSeconds);
    }
}

TEST(TestScene, BeforeTheLaunchOnlyTheMusicSoundsAndTheLaunchIsHeard) {
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    // Gathers the names afresh at each call. Comparing the whole list later catches an extra sound
    // as well as missing music.
    auto sounding = [&] {
        std::vector<std::string> names;
        for (engine::AudioSource* a : s.world().findObjectsOfType<engine::AudioSource>())
            if (a->isPlaying()) names.push_back(a->gameObject().name);
        return names;
    };
    // The body settles on the platform, the player flips through the poses and back.
    frames(s, 60);
    PlayerControlManager* c = PlayerControlManager::Instance.get();
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < c->maxIndexPose; ++i) {
        c->NextPose();
        frames(s, 20);
        EXPECT_EQ(sounding(), std::vector<std::string>{"Music"}) << "pose " << c->currentIndexPose;
    }
    ASSERT_TRUE(SoundMusicManager::Instance);
    EXPECT_EQ(SoundMusicManager::Instance->adBG->gameObject().tag, SoundMusicManager::kMusicTag);

    c->OnStartPress();
    // The press is held for 30 frames so that a charge builds up before the release launches the
    // body.
    frames(s, 30);
    c->OnFinishPress();
    // Just one frame is run, so the sound is looked for at the launch itself and not after it may
    // have ended.
    frames(s, 1);
    ASSERT_TRUE(SoundScript::Instance);
    EXPECT_TRUE(SoundScript::Instance->ads[4]->isPlaying()) << "the launch sound";
}

TEST(TestScene, RetryRebuildsTheBodyAndKeepsTheLevelWithNothingLeftOver) {
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    ASSERT_TRUE(MapManager::Instance && MapManager::Instance->startPoint);
    // Kept only to compare addresses after each retry; it is never dereferenced.
    engine::Transform* level = MapManager::Instance->startPoint.get();
    // Counted once, before the first throw, so that a leak of even one object per retry shows up
    // in the first round and grows with each further one.
    const std::size_t objects = s.world().objectCount();
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(testing::Message() << "retry " << attempt + 1);
        PlayerControlManager* c = PlayerControlManager::Instance.get();
        // This reference turns false when the thrown body is destroyed. It must be taken before
        // the launch, since c->playerMovement refers to the new body after the retry.
        engine::Ref<PlayerMovement> body = c->playerMovement;
        ASSERT_TRUE(body);
        c->OnStartPress();
        frames(s, 40);
        c->OnFinishPress();
        // Through to the summary card, then its retry, as a player would.
        for (int i = 0; i < 60 * 60 && body && (!BadLogic::pause); ++i) s.frame();
        // The loop above also stops after 3600 frames or when the body disappears, so this assert
        // separates a finished attempt from one that hung or lost its body.
        ASSERT_TRUE(BadLogic::pause) << "the attempt ended on the summary card";
        GUIManager::Instance->ClickAgain();
        frames(s, 2);
        EXPECT_FALSE(body) << "the thrown body is gone";
        ASSERT_TRUE(c->playerMovement);
        EXPECT_FALSE(c->playerMovement->checking) << "a fresh body waits for the launch";
        EXPECT_EQ(MapManager::Instance->startPoint.get(), level) << "the level is not rebuilt";
        EXPECT_EQ(s.world().objectCount(), objects) << "a retry leaves no object behind";
    }
}

TEST(TestScene, APoseTemplateIsReadWhenThePoseIsFirstBuilt) {
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    PlayerControlManager* c = PlayerControlManager::Instance.get();
    ASSERT_NE(c, nullptr);
    // POSE[1] is read below, so at least two poses are needed.
    ASSERT_GE(c->maxIndexPose, 2);
    EXPECT_TRUE(c->POSE[0].playerPref) << "the pose on show";
    // Starts at 1 because pose 0 was built with the scene. The others must still have no template,
    // or the scene would be loading poses nobody has looked at.
    for (int i = 1; i < c->maxIndexPose; ++i) EXPECT_FALSE(c->POSE[static_cast<size_t>(i)].playerPref) << i;
    c->NextPose();
    frames(s, 1);
    EXPECT_TRUE(c->POSE[1].playerPref);
    ASSERT_TRUE(c->playerMovement);
    EXPECT_EQ(c->curPlayerPref, c->POSE[1].playerPref);
}

TEST(TestScene, AGoodAttemptFillsTheMapsLevelPointsAndTheClaimPaysThroughTheHud) {
    AttemptSession s({0, 5});
    ASSERT_TRUE(s.ok());
    // Stored before the attempt is played, so that its points are added to 590. The accepted 700
    // to 704 then means a gain of 110 to 114.
    engine::Prefs::SetInt("Level0", 590);
    const int balance = CoinManager::coin;
    const int inLevel = coinsLeftInLevel(s.world());
    Autoplay autoplay({0, 0, 1, 1, 60});
    while (autoplay.afterFrame(s.world())) s.frame();
    ASSERT_EQ(autoplay.results().size(), 1u);
    const AttemptResult& r = autoplay.results()[0];
    const int pickedUp = inLevel - coinsLeftInLevel(s.world());
    // The level-point checks below mean something only if the damage reaches this minimum, so a
    // weaker throw stops the test here.
    ASSERT_GE(r.damage, ScoreEndGame::kMinScoreForPoints);
    EXPECT_GE(r.levelPoints, 700);
    EXPECT_LE(r.levelPoints, 704);
    ScoreEndGame* end = GUIManager::Instance->scoreEndGame.get();
    // The title counts levels from 1, while the map index and the "Level0" key count from 0.
    EXPECT_EQ(end->txtTitle->text(), "LEVEL 1 COMPLETED!");
    EXPECT_EQ(end->txtRewardPoint->text(), "600");
    ASSERT_TRUE(end->Claim->interactable);
    end->Claim->click();
    frames(s, 2);
    // Four amounts meet here: the balance before the attempt, the attempt's coins, the pickups and
    // the level reward. A balance of 0 with 40, 15 and a reward of 100 would give 155.
    EXPECT_EQ(CoinManager::coin, balance + r.coins + pickedUp + end->RewardLevel[0]);
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(engine::Prefs::GetInt("Level0", -1), 0);
    EXPECT_FALSE(end->Claim->interactable);
}

TEST(TestScene, MenuFromTheEndScreenOpensTheMenu) {
    AttemptSession s({0, 5});
    ASSERT_TRUE(s.ok());
    Autoplay autoplay({0, 0, 1, 1, 60});
    while (autoplay.afterFrame(s.world())) s.frame();
    ASSERT_EQ(autoplay.results().size(), 1u);
    // This pointer is good only while the attempt scene lives, so nothing reads through it after
    // the menu has loaded.
    GUIManager* before = GUIManager::Instance.get();
    ASSERT_TRUE(before->btnTomenu1->gameObject().activeInHierarchy());
    EXPECT_FALSE(before->btnTomenu2->gameObject().activeSelf());
    engine::LogCapture log;
    before->btnTomenu1->click();
    frames(s, 3);
    EXPECT_TRUE(log.contains("Event click_menu"));
    EXPECT_EQ(s.world().scenes().activeScene().name, "Menu");
    EXPECT_EQ(GUIManager::Instance.get(), nullptr) << "the attempt scene is gone";
    ASSERT_NE(StartManager::Instance.get(), nullptr);
    // pause is static and was set by the summary card, so it would survive the scene change and
    // leave the menu paused unless it is cleared on the way.
    EXPECT_FALSE(BadLogic::pause);
}

TEST(TestScene, TheMapListButtonOpensTheMenuOnItsMapList) {
    AttemptSession s({0, 5});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    engine::LogCapture log;
    GUIManager::Instance->BtnSelectLevel();
    frames(s, 3);
    EXPECT_EQ(s.world().scenes().activeScene().name, "Menu");
    ASSERT_NE(StartManager::Instance.get(), nullptr);
    EXPECT_TRUE(StartManager::Instance->panelMap->activeSelf());
    // This static flag carries the request from the attempt scene to the menu. It must be used up
    // on arrival, or a later visit to the menu would open the map list again.
    EXPECT_FALSE(StartManager::showSelectLevel);
    EXPECT_TRUE(log.contains("====show select level:True"));
}

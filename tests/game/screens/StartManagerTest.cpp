// The main menu as the game builds it: the first-launch coins, the coin countdown gift, the
// video bonuses, the map list opened from the attempt, and the intro's freeze.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/SlowMotionIntro.h"
#include "game/screens/PanelAnimator.h"
#include "game/screens/StartManager.h"
#include "engine/physics/FixedJoint2D.h"
#include "game/vehicles/RigidbodyContact.h"
#include "support/AdsFixture.h"
#include "support/GameScenes.h"

using testsupport::GameScenes;
using testsupport::TempFolder;

namespace {

// Opens the menu scene and runs one frame before handing the menu out, so callers read labels and
// flags that have already been through a frame. The instance pointer is checked first and then
// dereferenced, and the reference belongs to the scene held by `g`, so it must not be kept past
// that object.
StartManager& openMenu(GameScenes& g) {
    g.open("Menu");
    g.w.frame();
    EXPECT_NE(StartManager::Instance.get(), nullptr);
    return *StartManager::Instance.get();
}

// Counts the fixed steps of every frame.
class StepCounter : public engine::Behaviour {
public:
    // The test sets this back to 0 before a frame and reads it after, so the value is the number
    // of fixed steps in that one frame and not a running total.
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

} // namespace

// Two launches share one settings file. The first game is closed by its scope before the file is
// read again, so the later checks depend on what was saved and not on values left in memory.
TEST(StartManagerTest, AFirstLaunchPays768OnceAndALaterLaunchLoadsTheBalance) {
    TempFolder folder;
    // The folder is declared before both games and outlives them, which lets the second launch
    // find the file of the first.
    const auto file = folder.path / "settings.sqlite";
    {
        GameScenes g(file);
        StartManager& menu = openMenu(g);
        EXPECT_TRUE(menu.firstTimePlayGame);
        EXPECT_EQ(CoinManager::coin, 768);
        // Spending 68 leaves 768 - 68 = 700, a balance that differs from the first-launch payment.
        // The second launch can then tell a loaded balance (700) from coins paid again.
        CoinManager::add(-68);
    }
    {
        engine::SettingsStore reopened(file);
        EXPECT_EQ(reopened.GetInt("FIRSTTIME"), 1);
        EXPECT_EQ(reopened.GetInt("DAYCOUNT"), 1);
        // The month and year get lower bounds only, because the stored values are not fixed by the
        // test.
        EXPECT_GE(reopened.GetInt("MONTHLATE"), 1);
        EXPECT_GE(reopened.GetInt("YEARLATE"), 2024);
        EXPECT_EQ(reopened.GetInt("COIN"), 700);
    }
    GameScenes again(file);
    StartManager& menu = openMenu(again);
    EXPECT_FALSE(menu.firstTimePlayGame);
    EXPECT_EQ(CoinManager::coin, 700);
}

// The countdown lasts 300 s. The run of 2 s plus 298.5 s passes it by half a second, and after the
// claim a new 300 s begins, so 299.5 s is still too early and one more second is enough.
TEST(StartManagerTest, TheCountdownGiftPays100ThenTwoHundredAfterItsTime) {
    GameScenes g;
    StartManager& menu = openMenu(g);
    EXPECT_EQ(menu.txtTimeCountDown->text(), "05:00");
    EXPECT_EQ(menu.txtCoinReward->text(), "+100");
    const int start = CoinManager::coin;
    g.w.run(2.0);
    EXPECT_EQ(menu.txtTimeCountDown->text(), "04:58");
    // Calls the handler directly instead of clicking the button, so the refusal has to come from
    // the handler itself and not from the button being disabled.
    menu.ClickGetReward();
    EXPECT_EQ(CoinManager::coin, start) << "nothing to claim while the countdown runs";

    g.w.run(298.5, 0.25f);
    EXPECT_EQ(menu.txtTimeCountDown->text(), "Claim");
    EXPECT_TRUE(menu.btnCountDownReward->interactable);
    EXPECT_EQ(menu.giftAnimation(), "open");
    menu.btnCountDownReward->click();
    EXPECT_EQ(CoinManager::coin, start + 100);
    EXPECT_EQ(menu.txtCoinReward->text(), "+200");
    EXPECT_FALSE(menu.btnCountDownReward->interactable);
    menu.ClickGetReward();
    EXPECT_EQ(CoinManager::coin, start + 100) << "one claim per countdown";

    g.w.run(299.5, 0.25f);
    EXPECT_EQ(CoinManager::coin, start + 100);
    g.w.run(1.0, 0.25f);
    ASSERT_TRUE(menu.btnCountDownReward->interactable);
    menu.btnCountDownReward->click();
    EXPECT_EQ(CoinManager::coin, start + 300);
    // The stored value is the size of the next gift, which grows by 100 with each claim here: 100
    // is paid, then 200, and 300 waits.
    EXPECT_EQ(Saved::get(Keys::CountDownCoin), 300);
}

TEST(StartManagerTest, ALaterMenuEntryContinuesTheStoredCountdown) {
    GameScenes g;
    g.open("Empty");
    g.w.run(12.0, 0.25f);  // past the launch window
    // A stored time of 0 together with a reward of 400 stands for a countdown that had run out
    // earlier. The menu first shows "00:00" and turns to "Claim" after a little more than a
    // second.
    Saved::set(Keys::time, 0);
    Saved::set(Keys::CountDownCoin, 400);
    StartManager& menu = openMenu(g);
    EXPECT_EQ(menu.txtTimeCountDown->text(), "00:00");
    EXPECT_EQ(menu.txtCoinReward->text(), "+400") << "the reward growth survives within a launch";
    g.w.run(1.1);
    EXPECT_EQ(menu.txtTimeCountDown->text(), "Claim");
}

// Three videos run in turn: one closed early, one watched for the fixed 200 coins and one watched
// for a random amount. Each waits for loading first, since the next video has to be ready before
// it can be shown.
TEST(StartManagerTest, VideoBonusesPayOnlyWhenWatched) {
    GameScenes g;
    StartManager& menu = openMenu(g);
    g.w.run(0.3);  // the first video loads
    const int start = CoinManager::coin;

    // With automatic finishing off, the video stays open until the test closes it, which is how an
    // unfinished view is produced.
    g.ads->autoFinish = false;
    menu.WatchVideo();
    g.w.run(0.2);
    g.ads->closeAd();  // closed before the end
    g.w.run(0.5);
    EXPECT_EQ(CoinManager::coin, start);

    g.ads->autoFinish = true;
    g.w.run(0.3);  // the next video loads
    menu.WatchVideo();
    g.w.run(0.5);
    EXPECT_EQ(CoinManager::coin, start + 200);

    g.w.run(0.3);
    engine::LogCapture log;
    menu.WatchVideoGetRandomCoin();
    g.w.run(0.5);
    // Takes off the starting balance and the 200 of the second video, so what is left is the
    // random payment alone. It is then used to build the exact log line that must have been
    // written.
    const int random = CoinManager::coin - start - 200;
    EXPECT_GE(random, 100);
    EXPECT_LE(random, 250);
    EXPECT_TRUE(log.contains("Event add coin:" + std::to_string(random)));
    // The stored count and the label are checked together, because the screen must show the same
    // number that was saved.
    EXPECT_EQ(Saved::get(Keys::VideoMainMenuCount), 9);
    EXPECT_EQ(menu.txtCountVideo->text(), "9");
}

TEST(StartManagerTest, TheAttemptCanAskForTheMapListAtOnce) {
    GameScenes g;
    // The static flag is raised before the menu opens, since the menu acts on it while opening. It
    // is lowered again by the menu, so a later entry does not open the map list by itself.
    StartManager::showSelectLevel = true;
    StartManager& menu = openMenu(g);
    EXPECT_TRUE(menu.panelMap->activeSelf());
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), StartManager::kMapListTimeScale);
    EXPECT_FALSE(StartManager::showSelectLevel);
    menu.clickbackMap();
    EXPECT_FALSE(menu.panelMap->activeSelf());
    EXPECT_FALSE(BadLogic::pause);
}

// Runs the intro until it locks, then follows the time scale through the freeze. The largest
// number of fixed steps in a frame is gathered over both phases, so the final bounds cover the
// drive as well as the long frames.
TEST(StartManagerTest, TheIntroDrivesIntoAFreezeWithBoundedNonZeroSteps) {
    GameScenes g;
    StartManager& menu = openMenu(g);
    auto* counter = g.world().createGameObject("Counter")->addComponent<StepCounter>();
    ASSERT_FALSE(menu.titlePanel->gameObject().activeSelf()) << "the title waits for the freeze";
    int most = 0;
    // The cap of 60 * 8 = 480 frames ends the loop if the intro does not lock, and the assertion
    // after it then reports the failure.
    for (int frame = 0; frame < 60 * 8 && !SlowMotionIntro::Instance->locked; ++frame) {
        counter->steps = 0;
        g.w.frame();
        most = std::max(most, counter->steps);
        // A fixed step of zero would advance nothing, so the step length must stay positive while
        // the intro changes the speed of time.
        ASSERT_GT(engine::Time::fixedDeltaTime(), 0.0f);
    }
    ASSERT_TRUE(SlowMotionIntro::Instance->locked) << "the vehicle reached the trigger";
    EXPECT_LT(engine::Time::realtimeSinceStartup(), 6.0f) << "before the fallback timeout";
    EXPECT_TRUE(menu.titlePanel->gameObject().activeSelf());
    // The kicker's jolt lifts the rider off the seat line: the intro's rider still holds on, so the
    // freeze shows a rider on the kart, not an empty kart over a body on the ground.
    auto* hold = g.world().findObjectOfType<RigidbodyContact>();
    ASSERT_NE(hold, nullptr);
    ASSERT_FALSE(hold->fixedJoint2DARM.empty());
    int holding = 0;
    // A joint counts as a hold when it exists, is enabled and still has a connected body, because
    // a released hand can keep its joint component with no body on it. One remaining hold is
    // enough.
    for (const auto& joint : hold->fixedJoint2DARM)
        if (joint && joint->enabled() && joint->connectedBody()) ++holding;
    EXPECT_GT(holding, 0) << "the rider let go of the kart";
    // One more frame passes before the time scale is read. It is the locked scale at first and the
    // slow scale after a further 1.3 s.
    g.w.frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), SlowMotionIntro::kLockedScale);
    g.w.run(1.3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), SlowMotionIntro::kSlowScale);
    // A long frame in the freeze: still steps, but never more than the bound.
    for (float dt : {1.0f / 60, 1.0f / 3, 5.0f}) {
        counter->steps = 0;
        g.w.frame(dt);
        most = std::max(most, counter->steps);
    }
    EXPECT_LE(most, SlowMotionIntro::kMaxStepsPerFrame);
    // The upper bound alone would also accept a single step per frame, so this asks for at least
    // one frame with two or more.
    EXPECT_GT(most, 1) << "slow motion is drawn from several small steps";
}

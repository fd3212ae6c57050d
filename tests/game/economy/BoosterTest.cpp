// Booster stocks, the booster panel and arming boosters from the HUD, on a real settings file:
// every stored value is read back through a second store that sees only what was saved.
#include <gtest/gtest.h>

#include "engine/core/Saturate.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/log/Debug.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/BoosterStock.h"
#include "game/economy/CoinManager.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/screens/PanelAnimator.h"
#include "game/screens/PriceButton.h"
#include "game/economy/EconomyFixture.h"

using economytest::EconomyFixture;
using services::AdFormat;

namespace {

// Adds a balance setter and a scripted video to the economy fixture. The ad network does nothing
// by itself, so a test decides whether a video pays out.
struct BoosterTest : EconomyFixture {
    void setCoins(int coins) {
        CoinManager::coin = coins;
        // UpCoin() puts the balance into the settings. The "one coin short" purchase relies on
        // this: nothing is bought there, yet 999 must be found in the file.
        CoinManager::UpCoin();
    }
    void watchVideo(bool toTheEnd) {
        // The reward has to be earned while the ad is still open, so it comes before closeAd().
        // The 0.2 s afterwards let the result reach the game.
        if (toTheEnd) net->earnReward();
        net->closeAd();
        w.run(0.2);
    }
};

TEST_F(BoosterTest, StockLabelsShowTheCountOrAd) {
    const std::pair<int, const char*> cases[] = {{-3, "AD"}, {0, "AD"}, {1, "1"}, {12, "12"}};
    for (auto [count, label] : cases) EXPECT_EQ(BoosterStock::label(count), label) << count;
    // Zero is also what typeItem holds when no kind is chosen, so it must not map to a stock; 4 is
    // likewise refused.
    EXPECT_EQ(BoosterStock::keyOf(0), nullptr);
    EXPECT_EQ(BoosterStock::keyOf(4), nullptr);
    EXPECT_FALSE(BoosterStock::grant(4, 1)) << "a number that is no booster grants nothing";
}

TEST_F(BoosterTest, StocksAreSavedAndSaturate) {
    BoosterStock::grant(BoosterStock::Flyer, 3);
    EXPECT_TRUE(BoosterStock::useOne(BoosterStock::Flyer));
    EXPECT_EQ(stored("FlyerNum"), 2);
    // Starting one below the limit, a grant of 5 would reach 2147483651, four past what an int can
    // hold. The stock must stop at 2147483647.
    w.store->SetInt("X2Num", engine::kInt32Max - 1);
    BoosterStock::grant(BoosterStock::X2, 5);
    EXPECT_EQ(stored("X2Num"), engine::kInt32Max) << "a stock saturates instead of wrapping";
    EXPECT_FALSE(BoosterStock::useOne(BoosterStock::Magnet)) << "an empty stock gives nothing";
    // The value -1 stands for a key that was never saved, which differs from a stock saved as 0.
    EXPECT_EQ(stored("MagnetNum"), -1) << "and writes nothing";
}

struct BuyCase {
    const char* name;
    int coins;
    int kind;
    int coinsAfter;
    int stockAfter;  // the chosen kind's stock (every stock when no kind is chosen)
};

TEST_F(BoosterTest, BuyingForCoinsPaysOnlyForAChosenBoosterItCanAfford) {
    // The price is 1000 for each kind tried, so 2500 coins leave 1500. The last two rows have
    // plenty of coins and must be refused for their kind alone.
    const BuyCase cases[] = {
        {"exactly the price", 1000, BoosterStock::Magnet, 0, 1},
        {"one coin short", 999, BoosterStock::Flyer, 999, 0},
        {"double coins", 2500, BoosterStock::X2, 1500, 1},
        {"no kind chosen", 5000, 0, 5000, 0},
        {"a kind that does not exist", 5000, 9, 5000, 0},
    };
    buildHud(false);
    ASSERT_NE(panel, nullptr);
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stocks start from 0 in every case, so a unit bought in one row cannot be counted in the
        // next.
        for (const char* key : {"MagnetNum", "FlyerNum", "X2Num"}) w.store->SetInt(key, 0);
        setCoins(c.coins);
        // The kind is set directly, without opening the panel, so BuyByCoin() itself has to reject
        // 0 and 9.
        gui->typeItem = c.kind;
        panel->BuyByCoin();
        EXPECT_EQ(CoinManager::coin, c.coinsAfter);
        EXPECT_EQ(stored("COIN"), c.coinsAfter);
        // All three stocks are checked, which catches a purchase booked to the wrong kind. With
        // kind 0 or 9 none of them matches, so each must still be 0.
        for (int kind : {BoosterStock::Magnet, BoosterStock::Flyer, BoosterStock::X2})
            EXPECT_EQ(stored(BoosterStock::keyOf(kind)->name), kind == c.kind ? c.stockAfter : 0);
    }
}

TEST_F(BoosterTest, TheCoinButtonOfThePanelBuysAndTheLabelTurnsFromAdToTheCount) {
    buildHud(false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(gui->txtMagnet->text(), "AD");
    setCoins(1000);
    gui->OpenBuyItems(BoosterStock::Magnet);
    w.run(0.5);
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_EQ(panel->txtTitle->text(), "MAGNET");
    EXPECT_EQ(panel->txtStock->text(), "YOU HAVE 0");
    panel->BtnBuyByCoin->click();
    EXPECT_EQ(stored("MagnetNum"), 1);
    EXPECT_EQ(stored("COIN"), 0);
    EXPECT_EQ(gui->txtMagnet->text(), "1");
    EXPECT_EQ(panel->txtStock->text(), "YOU HAVE 1");
    EXPECT_FALSE(panel->BtnBuyByCoin->interactable) << "the price button dims once the balance is short";
    // The second click lands on a dimmed button with 0 coins, and must not add a unit or drive the
    // balance negative.
    panel->BtnBuyByCoin->click();
    EXPECT_EQ(stored("MagnetNum"), 1);
}

TEST_F(BoosterTest, TheVideoGrantsOneBoosterOnlyWhenWatchedToItsReward) {
    buildHud(false);
    gui->OpenBuyItems(BoosterStock::X2);
    w.frame();
    panel->BtnBuyByVideo->click();
    ASSERT_TRUE(net->showing());
    watchVideo(false);
    // Still -1, so the abandoned video did not even write a zero.
    EXPECT_EQ(stored("X2Num"), -1) << "a video closed early grants nothing";
    w.run(0.5);  // the next video loads
    panel->BtnBuyByVideo->click();
    watchVideo(true);
    EXPECT_EQ(stored("X2Num"), 1);
    EXPECT_EQ(gui->txtX2->text(), "1");
    EXPECT_EQ(panel->type, BoosterStock::X2);
}

TEST_F(BoosterTest, ClosingThePanelPutsBackTheFreezeItFound) {
    buildHud(false);
    // The second pair opens the panel over a game that is already frozen. Closing must then leave
    // it frozen, so the panel has to remember both values instead of resetting them to 1 and
    // false.
    const std::pair<float, bool> before[] = {{1, false}, {0, true}};
    for (auto [scale, paused] : before) {
        engine::Time::setTimeScale(scale);
        BadLogic::pause = paused;
        gui->OpenBuyItems(BoosterStock::Flyer);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_TRUE(BadLogic::pause);
        w.run(0.5);
        panel->btnClose->click();
        EXPECT_EQ(engine::Time::timeScale(), scale);
        EXPECT_EQ(BadLogic::pause, paused);
        // In the second pair the time scale is 0 during this second, and the panel must still
        // hide, so its exit cannot depend on game time.
        w.run(1);
        EXPECT_FALSE(panel->gameObject().activeSelf()) << "the panel hides at the end of its exit";
    }
}

TEST_F(BoosterTest, ArmingSpendsOneUnitAndTheEndOfTheAttemptDisarms) {
    buildHud();
    ASSERT_TRUE(control && control->playerMovement);
    PlayerMovement* body = control->playerMovement.get();
    // One magnet and two X2 units cover both outcomes of spending: a stock that runs out and shows
    // "AD", and one that still shows "1".
    BoosterStock::grant(BoosterStock::Magnet, 1);
    BoosterStock::grant(BoosterStock::X2, 2);
    gui->UseMagnet();
    gui->UseX2();
    EXPECT_TRUE(BadLogic::magnet);
    EXPECT_TRUE(body->magnetCollider->enabled());
    EXPECT_TRUE(body->magnetComponent->enabled());
    EXPECT_TRUE(BadLogic::x2);
    EXPECT_TRUE(gui->imgUsedX2->activeSelf());
    EXPECT_FALSE(gui->btnMagnet->interactable);
    EXPECT_FALSE(gui->btnX2Reward->interactable);
    EXPECT_EQ(stored("MagnetNum"), 0);
    EXPECT_EQ(stored("X2Num"), 1);
    EXPECT_EQ(gui->txtMagnet->text(), "AD") << "using the last booster turns the label back to AD";
    EXPECT_EQ(gui->txtX2->text(), "1");

    // The end of the attempt clears the armed flags and frees the buttons for the next attempt.
    gui->OnEndGame();
    EXPECT_FALSE(BadLogic::magnet || BadLogic::x2 || BadLogic::flyer);
    EXPECT_TRUE(gui->btnMagnet->interactable);
    EXPECT_TRUE(gui->btnX2Reward->interactable);
    EXPECT_FALSE(gui->imgUsedX2->activeSelf());
}

TEST_F(BoosterTest, AnEmptyStockOffersAVideoForThatKind) {
    buildHud();
    gui->UseFlyer();
    EXPECT_FALSE(BadLogic::flyer);
    // The kind is recorded along with the request, since the reward that arrives later has to know
    // which stock to fill.
    EXPECT_EQ(gui->typeItem, BoosterStock::Flyer);
    ASSERT_TRUE(net->showing()) << "the video is asked for at once";
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "without opening the panel";
    watchVideo(true);
    EXPECT_EQ(stored("FlyerNum"), 1);
    EXPECT_EQ(gui->txtFlyer->text(), "1");
    EXPECT_FALSE(BadLogic::flyer) << "the granted booster waits to be armed";
}

TEST_F(BoosterTest, ABoosterWhoseBodyPartIsMissingIsKept) {
    buildHud();
    PlayerMovement* body = control->playerMovement.get();
    BoosterStock::grant(BoosterStock::Magnet, 1);
    BoosterStock::grant(BoosterStock::Flyer, 1);
    engine::LogCapture log;

    // Each missing piece is tried in turn: the magnet's collider, the head, then the whole
    // controller. A booster must check for its target before it spends, otherwise the unit would
    // be lost with no effect.
    body->magnetCollider = nullptr;
    gui->UseMagnet();
    body->headd = nullptr;
    gui->UseFlyer();
    gui->ControlManager = nullptr;
    gui->UseMagnet();

    EXPECT_FALSE(BadLogic::magnet || BadLogic::flyer);
    EXPECT_EQ(stored("MagnetNum"), 1);
    EXPECT_EQ(stored("FlyerNum"), 1);
    EXPECT_TRUE(gui->btnMagnet->interactable && gui->btnFlyer->interactable);
    EXPECT_TRUE(log.contains("magnet booster: the body has no magnet field; the booster is kept"));
    EXPECT_TRUE(log.contains("flyer booster: the body has no head to steer; the booster is kept"));
}

} // namespace

namespace {

TEST_F(BoosterTest, TheFlyerSteersTheHeadForFiveGameSecondsFromTheLaunch) {
    buildHud();
    PlayerMovement* body = control->playerMovement.get();
    BoosterStock::grant(BoosterStock::Flyer, 1);
    gui->UseFlyer();
    EXPECT_TRUE(BadLogic::flyer);
    EXPECT_FALSE(gui->btnFlyer->interactable);
    // Two seconds pass between arming and throwing. They must not count towards the five, because
    // the window opens at the launch.
    w.run(2);
    EXPECT_FALSE(gui->Joystick->activeSelf()) << "the steering window waits for the throw";

    BadLogic::playing = true;
    // This is the launch: with `playing` set, the push on the body starts the steering window, and
    // the joystick replaces the reset button from the next frame.
    body->_ADDFORCE(0.2f);
    w.frame();
    EXPECT_TRUE(gui->Joystick->activeSelf());
    EXPECT_FALSE(control->btnReset->activeSelf());

    // The steering of one physics step, read before the solver moves the head on.
    auto steer = [&](float h, float v) {
        engine::Input::setVirtualAxis("Horizontal", h);
        engine::Input::setVirtualAxis("Vertical", v);
        w.run(0.5);  // the axes have ramped to the stick
        // The velocity is cleared and the body's fixedUpdate() is called by hand, so what is read
        // back is the steering of that one step, free of gravity and earlier motion.
        body->headd->setVelocity({0, 0});
        body->fixedUpdate();
        return body->headd->velocity();
    };
    // The threshold applies to each axis by itself. The stick's length here is about 0.28, above
    // 0.25, but neither axis reaches 0.25 alone, so nothing moves.
    EXPECT_EQ(steer(0.2f, -0.2f), engine::Vector2(0, 0)) << "deflections below 0.25 leave the body alone";
    engine::Vector2 full = steer(1, 0);
    EXPECT_NEAR(full.x, 15, 0.01f) << "a full stick drives the head at the flyer's speed";
    EXPECT_NEAR(full.y, 0, 0.01f);
    engine::Vector2 up = steer(0, 0.5f);
    // Speed grows in proportion to the stick: 0.5 of the full 15 gives 7.5.
    EXPECT_NEAR(up.y, 7.5f, 0.01f);
    // Lets go of the stick for the rest of the test. It is also the fourth half-second call, which
    // makes up the two seconds subtracted below.
    steer(0, 0);

    engine::Time::setTimeScale(0);  // paused: the window's game seconds stand still
    // Six seconds is longer than the whole window, so a timer running on real time would have
    // ended the flight here.
    w.run(6);
    EXPECT_TRUE(BadLogic::flyer);
    engine::Time::setTimeScale(1);
    // This brings the window to about 4.7 s, just before its end; the 0.6 s that follow carry it
    // to about 5.3 s, just past it.
    w.run(5 - 2.0 - 0.3);  // of its five seconds, two went into steering above
    EXPECT_TRUE(BadLogic::flyer);
    w.run(0.6);
    EXPECT_FALSE(BadLogic::flyer);
    EXPECT_FALSE(gui->Joystick->activeSelf());
    EXPECT_TRUE(gui->btnFlyer->interactable);
    EXPECT_TRUE(control->btnReset->activeSelf());
}

} // namespace

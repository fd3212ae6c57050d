/*
 * Checks the rule that decides whether a request made through data->ShowInter may show an
 * interstitial. Thirty seconds must have passed since the start or since the last interstitial
 * closed. A request that passes sends its events and then asks the ad controller for a display, so
 * passing and showing are counted separately. Times are absolute seconds on the unscaled clock,
 * which frozen or slowed game time does not hold up.
 */
#include <gtest/gtest.h>

#include "game/ads/AppOpenAdManager.h"
#include "game/persistence/DataParam.h"
#include "support/AdsFixture.h"

using services::AdFormat;
using testsupport::AdsFixture;

namespace {

class InterstitialRuleTest : public AdsFixture {
protected:
    /// Runs the unscaled clock up to `seconds` after the controllers started (at 0).
    void at(double seconds) { w.run(seconds - engine::Time::preciseUnscaledTime()); }
    // Counts requests by their event, not by displays, because a request can pass while no ad is
    // ready.
    std::size_t requestsPassed() const { return named("inter_show_all_game").size(); }
};

} // namespace

TEST_F(InterstitialRuleTest, IntervalCountsFromStartAndFromTheLastClosedInterstitial) {
    ASSERT_FLOAT_EQ(DataParam::timeDelayShowAds, 30) << "the built-in default without a server";
    // A step with closeAfter set closes the open ad and makes no request, so its passes value is
    // not used.
    struct Step {
        double at;
        bool passes;
        bool closeAfter;
    };
    // The request at 31 s shows an ad that is closed at 40 s, which restarts the interval.
    const Step steps[] = {{10, false, false}, {31, true, false}, {40, false, true}, {60, false, false}, {71, true, false}};
    std::size_t passed = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        if (s.closeAfter) {
            at(s.at);
            net->closeAd();
            continue;
        }
        at(s.at);
        const int shownBefore = net->showCount(AdFormat::Interstitial);
        data->ShowInter("click_reset");
        // The bool adds 1 or 0, giving the expected total so far: 0 at 10 s, 1 at 31 s, still 1 at
        // 60 s (20 s after the close) and 2 at 71 s (31 s after it).
        passed += s.passes;
        EXPECT_EQ(requestsPassed(), passed);
        EXPECT_EQ(named("af_inters_ad_eligible").size(), passed);
        EXPECT_EQ(net->showCount(AdFormat::Interstitial), shownBefore + (s.passes ? 1 : 0));
    }
    auto shown = named("inter_show_all_game");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0]["params"], nlohmann::json({{"inter_show_all_game_para", "click_reset"}}));
}

TEST_F(InterstitialRuleTest, PassingRequestWithNoLoadedAdOnlyStartsALoadAndLeavesTheIntervalOpen) {
    net->queueLoads(AdFormat::Interstitial, {false});
    // Asks for a new load that takes the scripted failure, leaving no interstitial ready when the
    // rule is tested.
    ads->RequestInter();
    at(31);
    ASSERT_FALSE(net->isReady(AdFormat::Interstitial));
    const int loads = net->loadCount(AdFormat::Interstitial);
    data->ShowInter("click_tomenu");
    EXPECT_EQ(net->showCount(AdFormat::Interstitial), 0);
    EXPECT_EQ(net->loadCount(AdFormat::Interstitial), loads + 1);
    EXPECT_EQ(requestsPassed(), 1u);
    // Just one second later, so this request can pass only if the first one did not restart the
    // interval.
    at(32);
    data->ShowInter("click_toselectlevel");
    EXPECT_EQ(requestsPassed(), 2u) << "no ad was closed, so the interval is still open";
    EXPECT_EQ(net->showCount(AdFormat::Interstitial), 1) << "the load of the first request filled";
}

TEST_F(InterstitialRuleTest, WithoutTheAdControllerTheRuleStillSendsItsEvents) {
    engine::destroy(&ads->gameObject());
    // Lets the destruction finish, so the request below runs without an ad controller.
    w.frame();
    at(31);
    data->ShowInter("click_reset");
    EXPECT_EQ(requestsPassed(), 1u);
    EXPECT_EQ(net->showCount(AdFormat::Interstitial), 0);
}

TEST_F(InterstitialRuleTest, ClosingAnInterstitialKeepsTheGameTimeScaleAndClearsTheResumeFlag) {
    at(31);
    // A scale other than 1 shows that closing the ad restores the game's own value.
    engine::Time::setTimeScale(0.25f);  // slow motion when the player retried
    data->ShowInter("click_reset");
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    EXPECT_TRUE(engine::Time::frozen());
    net->closeAd();
    EXPECT_FALSE(engine::Time::frozen());
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    net->failNextShow(AdFormat::Interstitial, "gone");
    // The ad closed at 31 s, so 39 s have passed and the rule lets the request through to the
    // display that fails.
    at(70);
    data->ShowInter("click_reset");
    EXPECT_FALSE(engine::Time::frozen()) << "a failed display thaws at once";
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
}

/*
 * Follows app-open ads from start-up to later returns to the foreground. The launcher gets three
 * ad unit ids, tried in order until one loads; the first loaded ad is shown by itself, and later
 * ones wait for the app to come back from the background. Scripted load results and the static
 * flags of AppOpenAdManager must be in place before start(), because loading begins there.
 */
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "game/ads/AppOpenAdLauncher.h"
#include "game/ads/AppOpenAdManager.h"
#include "support/AdsFixture.h"

using services::AdFormat;

namespace {

class AppOpenAdTest : public ::testing::Test {
protected:
    // Kept out of SetUp so a test can script loads or set flags first. The network is installed
    // before the launcher is spawned, so the launcher's first request goes to it.
    void start() {
        services::Services::useAds(net);
        launcher = testsupport::spawn<AppOpenAdLauncher>(*w.world, [](AppOpenAdLauncher& l) {
            l.ID1_ANDROID = "tier-1";
            l.ID2_ANDROID = "tier-2";
            l.ID3_ANDROID = "tier-3";
        });
    }
    testsupport::ServiceWorld w;
    std::shared_ptr<services::ScriptedAdNetwork> net = std::make_shared<services::ScriptedAdNetwork>();
    AppOpenAdLauncher* launcher = nullptr;
};

} // namespace

TEST_F(AppOpenAdTest, WaterfallFallsToTheNextTierAndStartsAtTierOneAfterAClose) {
    engine::LogCapture log;
    // The first tier gets no ad and the second does, so the third is not asked.
    net->queueLoads(AdFormat::AppOpen, {false, true});
    start();
    w.run(0.2);
    std::vector<std::string> lines;
    // Keeps just the request and failure messages, so other log output does not disturb the exact
    // order checked below.
    for (const auto& l : log.lines())
        if (l.text.find("Open App Ads Tier") != std::string::npos || l.text.find("Failed to load") != std::string::npos)
            lines.push_back(l.text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Start request Open App Ads Tier 1");
    EXPECT_EQ(lines[1], "Failed to load the ad. (reason: scripted no fill), tier 1");
    EXPECT_EQ(lines[2], "Start request Open App Ads Tier 2");
    // The list also holds the failed "tier-1", so it records the units asked for, in order.
    EXPECT_EQ((std::vector<std::string>(net->loadedUnits().begin(), net->loadedUnits().end())),
              (std::vector<std::string>{"tier-1", "tier-2"}));
    EXPECT_EQ(net->showing(), AdFormat::AppOpen) << "the start-up ad shows at the first load";
    EXPECT_TRUE(engine::Time::frozen());
    net->closeAd();
    EXPECT_FALSE(engine::Time::frozen());
    EXPECT_TRUE(log.contains("Closed app open ad"));
    // No time has run since the close, so the next load starts within it, and from the first tier,
    // not from the tier that last succeeded.
    EXPECT_EQ(net->loadedUnits().back(), "tier-1");
    EXPECT_EQ(AppOpenAdManager::Instance().tierIndex, 1);
}

TEST_F(AppOpenAdTest, ReturnToTheForegroundShowsAnAdUnlessItComesFromOurOwnAd) {
    start();
    w.run(0.1);
    // The start-up ad has to be out of the way and its replacement loaded, or the checks below
    // would pass simply for lack of an ad.
    net->closeAd();  // the start-up ad
    w.run(0.1);
    ASSERT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
    // Stands in for a rewarded video or interstitial in progress, during which the ad controller
    // keeps this flag set.
    AppOpenAdManager::ResumeFromAds = true;
    w.world->sendApplicationPause(true);
    w.world->sendApplicationPause(false);
    EXPECT_FALSE(net->showing()) << "back from a rewarded video still out";
    AppOpenAdManager::ResumeFromAds = false;
    w.world->sendApplicationPause(true);
    EXPECT_FALSE(net->showing()) << "going to the background shows nothing";
    w.world->sendApplicationPause(false);
    EXPECT_EQ(net->showing(), AdFormat::AppOpen);
}

TEST_F(AppOpenAdTest, ALoadingScreenHoldsBackTheStartUpAdAndForegroundReturnsUntilItGoes) {
    // Set before start(), since the ad would otherwise show as soon as it loaded.
    AppOpenAdManager::heldByLoading = true;
    start();
    w.run(0.2);
    ASSERT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
    EXPECT_FALSE(net->showing()) << "the start-up ad waits";
    w.world->sendApplicationPause(true);
    w.world->sendApplicationPause(false);
    EXPECT_FALSE(net->showing()) << "a return to the foreground does not cover the loading bar either";

    AppOpenAdManager::heldByLoading = false;
    // One frame after the hold ends is enough for the waiting ad to appear.
    w.frame();
    EXPECT_EQ(net->showing(), AdFormat::AppOpen);
    net->closeAd();
    w.run(0.2);
    EXPECT_FALSE(net->showing()) << "the start-up ad comes once";
    // Another load has had time to finish after the close, yet the count stays at one.
    EXPECT_EQ(net->showCount(AdFormat::AppOpen), 1);
}

TEST_F(AppOpenAdTest, AllTiersFailingLeavesNoAdUntilTheNextLoadWhichStillShowsTheStartUpAd) {
    // One failure per tier uses up the whole list, so the count of 3 below is one attempt on each.
    net->queueLoads(AdFormat::AppOpen, {false, false, false});
    start();
    w.run(1);
    EXPECT_EQ(net->loadCount(AdFormat::AppOpen), 3);
    EXPECT_FALSE(AppOpenAdManager::Instance().IsAdAvailable());
    w.run(29);
    EXPECT_EQ(net->loadCount(AdFormat::AppOpen), 3) << "no retry after the last tier";
    // The scripted failures are spent, so this load succeeds. The start-up ad is still owed, as
    // none has been shown yet.
    AppOpenAdManager::Instance().LoadAd();
    w.run(0.1);
    EXPECT_EQ(net->showing(), AdFormat::AppOpen) << "a first successful load 30 s after start still shows";
    EXPECT_TRUE(AppOpenAdManager::Instance().showFirstOpen);
    net->closeAd();
    w.run(0.1);
    // This load succeeds too, but the start-up ad has been used, so it waits for a return to the
    // foreground.
    AppOpenAdManager::Instance().LoadAd();
    w.run(0.1);
    EXPECT_FALSE(net->showing()) << "the start-up ad shows once per process";
}

TEST_F(AppOpenAdTest, AnAdOlderThanFourHoursIsNotShown) {
    start();
    w.run(0.1);
    net->closeAd();
    w.run(0.1);
    ASSERT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
    // This is 14,401 seconds, one past the four-hour limit; the ad was available just before, so
    // age alone makes it unavailable.
    w.run(4 * 3600 + 1, 1.0f / 3.0f);
    EXPECT_FALSE(AppOpenAdManager::Instance().IsAdAvailable());
    w.world->sendApplicationPause(false);
    EXPECT_FALSE(net->showing());
}

/*
 * Tests the ad controller against a scripted network on which the test itself decides when a load
 * fails, a reward is earned or an ad closes. Showing an ad freezes game time and closing it lets
 * time go on; a rewarded video first waits a short real-time delay and pays its callback.
 * Analytics events are read back with named(), and counters in DataParam are compared with them.
 * The last tests check who keeps the instance slot when a second controller is spawned.
 */
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AppOpenAdLauncher.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/EveryplayMananger.h"
#include "game/persistence/DataParam.h"
#include "game/persistence/SavedRecords.h"
#include "support/AdsFixture.h"

using services::AdFormat;
using testsupport::AdsFixture;

namespace {

class RewardedVideoTest : public AdsFixture {};

// One row of the table: the state of the ad, what the network reports, and the payout expected.
// paid is 1 even where the reward is reported twice.
struct VideoCase {
    const char* name;
    bool loaded;
    int rewardReports;      // times the network says the reward was earned
    bool displayFails;
    float gameTimeScale;    // what the game had set before asking (0: an end-of-attempt screen)
    int paid;
};

} // namespace

// All rows share one controller and one network, so counters carry over from row to row.
// completedBefore tracks the running total, which ends at 3.
TEST_F(RewardedVideoTest, RewardRunsOnceAfterATenthOfARealSecondOnlyWhenEarned) {
    const VideoCase cases[] = {
        {"loaded and earned", true, 1, false, 1, 1},
        {"earned over a stopped end screen", true, 1, false, 0, 1},
        {"closed early", true, 0, false, 1, 0},
        {"reward reported twice", true, 2, false, 1, 1},
        {"display fails", true, 0, true, 0.5f, 0},
        {"not loaded", false, 0, false, 1, 0},
    };
    int completedBefore = 0;
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.loaded) {
            // Scripts the result of the next rewarded load, so it has to be queued before the
            // request that uses it.
            net->queueLoads(AdFormat::Rewarded, {false});
            ads->RequestVideo();  // replaces the loaded video with a load that does not fill
        }
        // Gives the pending load time to finish, so readiness is settled before the video is asked
        // for.
        w.run(0.05);
        ASSERT_EQ(net->isReady(AdFormat::Rewarded), c.loaded);
        if (c.displayFails) net->failNextShow(AdFormat::Rewarded, "renderer lost");
        // Set right before the request, so this is the scale the game must get back afterwards.
        engine::Time::setTimeScale(c.gameTimeScale);
        // The network's counts cover all earlier rows, so the checks compare against these
        // starting values.
        const int loadsBefore = net->loadCount(AdFormat::Rewarded);
        const int showsBefore = net->showCount(AdFormat::Rewarded);
        int paid = 0;
        bool frozenDuringReward = false;
        // The callback records whether time is frozen at the moment it runs; checking after it
        // returns would be too late, since time goes on again after the payout.
        ads->ShowVideo([&] { ++paid, frozenDuringReward = engine::Time::frozen(); }, "bonus_start");

        if (!c.loaded) {
            EXPECT_EQ(net->showCount(AdFormat::Rewarded), showsBefore);
            EXPECT_EQ(net->loadCount(AdFormat::Rewarded), loadsBefore + 1) << "a request with no ad starts a load";
            EXPECT_FALSE(engine::Time::frozen());
            EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
        } else if (c.displayFails) {
            // No time is run before this check: the failure has to undo the freeze within the
            // ShowVideo call.
            EXPECT_FALSE(engine::Time::frozen());
            EXPECT_FALSE(AppOpenAdManager::ResumeFromAds) << "a failed display is not an ad to come back from";
        } else {
            EXPECT_TRUE(engine::Time::frozen());
            EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
            w.run(0.5);
            EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0) << "game time stands still under the ad";
            // Rewards are reported while the ad is still open, and the payout waits for the close.
            // Two reports must still lead to one payment.
            for (int i = 0; i < c.rewardReports; ++i) net->earnReward();
            net->closeAd();
            EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
            // 0.08 s after the close is still short of the 0.1 s delay, and the freeze lasts
            // through that wait.
            w.run(0.08);
            EXPECT_EQ(paid, 0) << "paid before 0.1 s of real time";
            EXPECT_TRUE(engine::Time::frozen());
        }
        // For a shown video this makes 0.13 s since the close, just past the delay.
        w.run(0.05);
        EXPECT_EQ(paid, c.paid);
        if (c.paid) {
            EXPECT_TRUE(frozenDuringReward) << "the reward runs while time is still stopped";
        }
        // A further second would reveal a late second payout, and leaves time for the freeze to
        // end.
        w.run(1);
        EXPECT_EQ(paid, c.paid) << "never a second time";
        EXPECT_FALSE(engine::Time::frozen());
        // The stopped end screen must return to 0 and the failed display to 0.5; resuming at a
        // fixed scale of 1 would break both.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.gameTimeScale) << "the game's own time scale is put back";
        completedBefore += c.paid;
        // A video counts once it has paid out; one closed early or not displayed adds neither to
        // the counter nor to the events.
        EXPECT_EQ(DataParam::countShowVideo, completedBefore);
        EXPECT_EQ(named("ver0.1.0_video_show_all_game").size(), static_cast<std::size_t>(completedBefore));
        // A shown video's reward routine is let go; a failed or refused request keeps the old one unused.
        if (c.loaded && !c.displayFails) {
            EXPECT_TRUE(ads->acreward == nullptr);
        }
        // Undoes this row's time scale so the next one starts from normal speed.
        engine::Time::setTimeScale(1);
        w.run(0.05);  // the next video loads
    }
    auto completion = named("ver0.1.0_video_show_all_game");
    ASSERT_FALSE(completion.empty());
    // The place passed to ShowVideo, "bonus_start", ends up as the suffix of the event's
    // parameter.
    EXPECT_EQ(completion[0]["params"], nlohmann::json({{"video_show_all_game_para", "video_showed_bonus_start"}}));
    EXPECT_FALSE(named("af_rewarded_ad_eligible").empty());
}

TEST_F(AdsFixture, VideoMilestonesGoToAttributionAtTheSecondAndEveryFifth) {
    for (int i = 1; i <= 10; ++i) {
        ads->ShowVideo([] {}, "getItem");
        net->earnReward();
        net->closeAd();
        // Covers the 0.1 s payout delay and leaves time for the next video to load; without it the
        // next pass would have nothing finished to build on.
        w.run(0.2);
    }
    EXPECT_EQ(DataParam::countShowVideo, 10);
    // Ten completed videos reach the milestones at 2, 5 and 10, and each is sent once.
    for (const char* name : {"video_show_2", "video_show_5", "video_show_10"}) EXPECT_EQ(named(name).size(), 1u) << name;
    for (const char* name : {"video_show_1", "video_show_3", "video_show_4"}) EXPECT_TRUE(named(name).empty()) << name;
}

TEST_F(AdsFixture, InterstitialMilestoneAtEveryFifthDisplayAndTimeFrozenUntilClosed) {
    for (int i = 1; i <= 5; ++i) {
        ads->ShowInter();
        EXPECT_TRUE(engine::Time::frozen());
        // Unlike a rewarded video, an interstitial has no payout to wait for, so time runs again
        // as soon as it closes.
        net->closeAd();
        EXPECT_FALSE(engine::Time::frozen());
        w.run(0.05);
    }
    EXPECT_EQ(DataParam::countShowInter, 5);
    // Five displays give a single milestone event, while the general display events below are sent
    // for each one.
    EXPECT_EQ(named("inter_show_5").size(), 1u);
    EXPECT_TRUE(named("inter_show_4").empty());
    EXPECT_EQ(named("ver0.1.0_inter_show_all_game").size(), 5u);
    EXPECT_EQ(named("af_inters_displayed").size(), 5u);
}

TEST_F(AdsFixture, NoAdsBlocksInterstitialsAndTheBannerButNotRewardedVideos) {
    EXPECT_TRUE(net->bannerVisible()) << "the banner shows once it has loaded";
    // The banner is already visible, so it is hidden first; otherwise the check could not tell
    // whether ShowBanner had refused.
    ads->HideBanner();
    data->anAds = true;
    ads->ShowBanner();
    EXPECT_FALSE(net->bannerVisible());
    ads->ShowInter();
    EXPECT_EQ(net->showCount(AdFormat::Interstitial), 0);
    int paid = 0;
    ads->ShowVideo([&] { ++paid; }, "trymap");
    net->earnReward();
    net->closeAd();
    w.run(0.2);
    EXPECT_EQ(paid, 1);
}

// Each case spawns a duplicate of a controller that is already running. The duplicate must be dead
// straight away and the instance slot must still hold the first copy.
TEST_F(AdsFixture, SecondCopyOfEachLongLivedControllerDestroysItself) {
    struct Case {
        const char* name;
        std::function<engine::Behaviour*()> spawnSecond;
        std::function<engine::Behaviour*()> live;
    };
    auto* launcher = testsupport::spawn<AppOpenAdLauncher>(*w.world);
    // Read before any duplicate exists, to show at the end that none of them added a session.
    const int sessions = SavedRecords::saveData().session;
    const Case cases[] = {
        {"data controller", [&] { return testsupport::spawn<Datacontroller>(*w.world); },
         [] { return Datacontroller::instance.get(); }},
        {"event controller", [&] { return testsupport::spawn<EventController>(*w.world); },
         [] { return EventController::instance.get(); }},
        {"ad controller", [&] { return testsupport::spawn<AdsController>(*w.world); },
         [] { return AdsController::instance.get(); }},
        {"app-open launcher", [&] { return testsupport::spawn<AppOpenAdLauncher>(*w.world); },
         [] { return AppOpenAdLauncher::instance.get(); }},
    };
    // The order must match the cases array, as both are read with the same index.
    const engine::Behaviour* first[] = {data, EventController::instance.get(), ads, launcher};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        engine::Behaviour* second = cases[i].spawnSecond();
        EXPECT_FALSE(second->alive()) << "inert at once";
        // The frame lets the destruction complete, so the slot is checked after the duplicate has
        // gone.
        w.frame();
        EXPECT_EQ(cases[i].live(), first[i]);
    }
    EXPECT_EQ(SavedRecords::saveData().session, sessions) << "a destroyed copy does not count a session";
}

TEST(EveryplayManangerTest, ReplayButtonStaysHiddenAndTheFirstCopyKeepsTheSlot) {
    testsupport::ServiceWorld w;
    engine::GameObject* canvas = engine::UiBuilder::canvas(*w.world, "Hud");
    engine::Button* button = engine::UiBuilder::button(*canvas, "Replay", "REPLAY", {});
    // The first copy is given the button and the second gets none, so the single listener checked
    // below belongs to the first.
    auto* first = testsupport::spawn<EveryplayMananger>(*w.world, [&](EveryplayMananger& e) { e.btnPlayLast = button; });
    auto* second = testsupport::spawn<EveryplayMananger>(*w.world);
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_EQ(button->onClick.listenerCount(), 1);
    EXPECT_EQ(EveryplayMananger::Instance.get(), first);
    EXPECT_TRUE(second->alive()) << "not one of the long-lived controllers";
    // Checks that nothing brings the button back later on.
    w.run(1.5);
    EXPECT_FALSE(button->gameObject().activeSelf());
}

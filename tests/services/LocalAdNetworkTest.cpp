/*
 * Runs LocalAdNetwork through the frames of a ServiceWorld and counts what its listeners hear. A
 * typical test installs a network, sets a listener, loads, lets a frame pass, shows the ad and
 * then closes it, in that order, since showing needs an answered load. Further tests check that ad
 * draws leave the game's random sequence alone, how AdContent treats bad fields, and what the
 * overlay looks like in rendered pixels.
 */
#include <gtest/gtest.h>

#include "support/ServiceWorld.h"
#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include <array>

#include "engine/net/Picture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdOverlay.h"
#include "services/ads/LocalAdNetwork.h"

using services::AdFormat;
using services::AdTiming;
using services::LocalAdNetwork;

namespace {

// Counts callbacks per kind, so a test can tell a missing report from a repeated one. The lambdas
// hold this, so the object must stay at its address for as long as the network may call them.
struct Heard {
    int loaded = 0, failed = 0, displayed = 0, failedToDisplay = 0, rewarded = 0, closed = 0;
    std::string lastError;
    services::AdListener listener() {
        services::AdListener l;
        l.loaded = [this] { ++loaded; };
        l.loadFailed = [this](const std::string& e) { ++failed, lastError = e; };
        l.displayed = [this] { ++displayed; };
        l.failedToDisplay = [this](const std::string& e) { ++failedToDisplay, lastError = e; };
        l.rewarded = [this] { ++rewarded; };
        l.closed = [this] { ++closed; };
        return l;
    }
};

services::AdContent oneHouseAd() {
    services::AdContent c;
    c.houseAds.push_back({"TEST LEVEL", "a house ad", "PLAY", engine::Color::black(), {{"coin", {0, 0}, {40, 40}}}});
    return c;
}

class LocalAdNetworkTest : public ::testing::Test {
protected:
    // Registers the network with Services and returns the same shared object. The tests never tick
    // it themselves; running frames of the world is what moves its delays and countdowns.
    std::shared_ptr<LocalAdNetwork> install(AdTiming timing) {
        auto n = std::make_shared<LocalAdNetwork>(timing, oneHouseAd(), 11);
        services::Services::useAds(n);
        return n;
    }
    testsupport::ServiceWorld w;
};

} // namespace

TEST_F(LocalAdNetworkTest, LoadsAnswerAfterTheirDelayAndFillAtTheConfiguredRate) {
    struct Case {
        double fill;
        int loaded, failed;
    };
    // Fill rates of 1 and 0 make the outcome certain, so the test does not depend on a random
    // draw.
    for (Case c : {Case{1, 1, 0}, Case{0, 0, 1}}) {
        SCOPED_TRACE(c.fill);
        auto net = install({1.5, c.fill, 5, 5, 5, false});
        Heard h;
        net->setListener(AdFormat::Interstitial, h.listener());
        w.run(0.1);
        net->load(AdFormat::Interstitial, "unit");
        // The delay is 1.5 s: after 1.3 s there must be no answer of either kind, and after 0.3 s
        // more, 1.6 s in all, exactly one.
        w.run(1.3);
        EXPECT_EQ(h.loaded + h.failed, 0) << "answered before the delay";
        w.run(0.3);
        EXPECT_EQ(h.loaded, c.loaded);
        EXPECT_EQ(h.failed, c.failed);
        EXPECT_EQ(net->isReady(AdFormat::Interstitial), c.loaded == 1);
    }
}

TEST_F(LocalAdNetworkTest, InterstitialCanBeClosedOnlyOnceItsCountdownIsOver) {
    auto net = install({0, 1, 3, 5, 2, false});
    Heard h;
    net->setListener(AdFormat::Interstitial, h.listener());
    net->load(AdFormat::Interstitial, "unit");
    // Even with a load delay of 0, a frame passes before show so that the load has been answered.
    w.frame();
    net->show(AdFormat::Interstitial);
    ASSERT_NE(net->overlay(), nullptr);
    EXPECT_EQ(h.displayed, 1);
    EXPECT_TRUE(net->fullScreenShowing());
    // The countdown is 3 s. At 2.5 s the close button exists but its object is inactive; at 3.5 s
    // it can be clicked.
    w.run(2.5);
    engine::Button* close = net->overlay()->closeControl();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->gameObject().activeSelf());
    w.run(1.0);
    ASSERT_TRUE(close->gameObject().activeSelf());
    // The click takes the overlay down at once, so the close pointer must not be used after it.
    close->click();
    EXPECT_EQ(h.closed, 1);
    EXPECT_FALSE(net->fullScreenShowing());
    EXPECT_EQ(net->overlay(), nullptr);
    // Another second of frames would bring out a second closed report.
    w.run(1.0);
    EXPECT_EQ(h.closed, 1) << "a closed ad reports once";
    EXPECT_FALSE(net->isReady(AdFormat::Interstitial)) << "a shown ad is used up";
}

TEST_F(LocalAdNetworkTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        double watch;
        bool autoClose;
        int rewarded;
    };
    // The video lasts 4 s: closing at 2.0 s earns nothing, while 4.5 s is past the end and earns
    // one reward, whether the player or the ad itself closes it. Closed is reported once in each
    // case.
    for (Case c : {Case{"closed early", 2.0, false, 0}, Case{"watched, then closed", 4.5, false, 1},
                   Case{"closes itself", 4.5, true, 1}}) {
        SCOPED_TRACE(c.name);
        auto net = install({0, 1, 3, 4, 2, c.autoClose});
        Heard h;
        net->setListener(AdFormat::Rewarded, h.listener());
        net->load(AdFormat::Rewarded, "unit");
        w.frame();
        net->show(AdFormat::Rewarded);
        w.run(c.watch);
        // A self-closing ad has already gone by now, so there is no button left to click.
        if (!c.autoClose) {
            ASSERT_NE(net->overlay(), nullptr);
            // Closing is always offered on a rewarded video; early it forfeits the reward.
            net->overlay()->closeControl()->click();
        }
        EXPECT_EQ(h.rewarded, c.rewarded);
        EXPECT_EQ(h.closed, 1);
        EXPECT_FALSE(net->fullScreenShowing());
    }
}

TEST_F(LocalAdNetworkTest, ShowingWithoutALoadedAdOrOverAnotherAdFailsToDisplay) {
    auto net = install({0, 1, 3, 4, 2, false});
    // Separate listeners show which format a refusal was reported to.
    Heard inter, video;
    net->setListener(AdFormat::Interstitial, inter.listener());
    net->setListener(AdFormat::Rewarded, video.listener());
    // Nothing has been loaded yet, and the refusal must be heard before show returns, since no
    // frame runs in between.
    net->show(AdFormat::Interstitial);
    EXPECT_EQ(inter.failedToDisplay, 1);
    EXPECT_EQ(inter.lastError, "no ad is loaded");
    net->load(AdFormat::Interstitial, "a");
    net->load(AdFormat::Rewarded, "b");
    w.frame();
    net->show(AdFormat::Interstitial);
    net->show(AdFormat::Rewarded);
    EXPECT_EQ(video.failedToDisplay, 1);
    EXPECT_EQ(video.lastError, "another ad is on screen");
    EXPECT_TRUE(net->isReady(AdFormat::Rewarded)) << "the refused video stays loaded";
}

TEST_F(LocalAdNetworkTest, BannerIsAStripAtTheTopCentreShownAndHidden) {
    auto net = install({0, 1, 3, 4, 2, false});
    Heard h;
    net->setListener(AdFormat::Banner, h.listener());
    // Creating the banner also loads it: loaded is heard without a call to load. It is put on
    // screen only by show.
    net->createBanner("banner", {320, 0.1f, 0.1f, 0.2f, 1});
    w.frame();
    ASSERT_EQ(h.loaded, 1);
    net->show(AdFormat::Banner);
    ASSERT_NE(net->banner(), nullptr);
    EXPECT_TRUE(net->banner()->visible());
    engine::Transform* strip = net->banner()->root()->transform().find("Strip");
    ASSERT_NE(strip, nullptr);
    auto* rect = strip->gameObject().getComponent<engine::RectTransform>();
    // Both anchors sit on the same point, the middle of the top edge, so nothing stretches and
    // sizeDelta is the strip's full size.
    EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0.5f, 1}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vector2{0.5f, 1}));
    EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{320, services::AdBanner::kHeight}));
    net->hideBanner();
    // Hiding keeps the banner object, which is why it can still be asked here.
    EXPECT_FALSE(net->banner()->visible());
    EXPECT_FALSE(net->fullScreenShowing()) << "a banner is not a full-screen ad";
}

TEST_F(LocalAdNetworkTest, AdDrawsLeaveTheGameRandomNumbersAlone) {
    engine::Random::init(5);
    const std::uint64_t expected = engine::Random::next();
    // Reseeding puts the first number of the sequence next in line again. If the network took even
    // one number from the shared generator during its 20 loads, the final comparison would see a
    // later one.
    engine::Random::init(5);
    auto net = install({0, 0.5, 3, 4, 2, false});
    for (int i = 0; i < 20; ++i) {
        net->load(AdFormat::Interstitial, "unit");
        w.frame();
    }
    EXPECT_EQ(engine::Random::next(), expected);
}

TEST(AdContentTest, UnknownOrOutOfRangeFieldsAreNamedAndKeepTheirBuiltInValues) {
    engine::LogCapture log;
    // Each bad field is reported and passed over without giving up the rest: fillRate keeps its
    // default, the sprite with an unknown tint stays, and the one without a name is left out, so
    // one of two sprites remains.
    services::AdContent c = services::AdContent::parse(
        R"({"window": {"fillRate": 1.5, "loadDelay": 2}, "headless": {"autoClose": false},
            "houseAds": [{"title": "A", "sprites": [{"sprite": "coin", "tint": [1, 2, 3]}, {"size": [1, 1]}]}]})",
        "ads.json");
    EXPECT_DOUBLE_EQ(c.window.fillRate, services::AdTiming{}.fillRate);
    EXPECT_TRUE(log.contains("ads.json: window.fillRate: 1.5 is outside 0..1; the default stays"));
    EXPECT_TRUE(log.contains("unknown field \"loadDelay\""));
    EXPECT_TRUE(log.contains("unknown field \"tint\""));
    EXPECT_TRUE(log.contains("needs a \"sprite\" name; skipped"));
    EXPECT_FALSE(c.headless.autoClose);
    ASSERT_EQ(c.houseAds.size(), 1u);
    EXPECT_EQ(c.houseAds[0].sprites.size(), 1u);
}

TEST(AdContentTest, ShippedFileReadsCleanly) {
    engine::LogCapture log;
    services::AdContent c = services::AdContent::load(engine::Content::path(services::AdContent::kFile));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_GE(c.houseAds.size(), 2u);
    EXPECT_TRUE(c.headless.autoClose) << "headless ads must close themselves";
    // No delay and a fill rate of 1 mean that a headless load does not wait and does not miss.
    EXPECT_DOUBLE_EQ(c.headless.loadDelaySeconds, 0);
    EXPECT_DOUBLE_EQ(c.headless.fillRate, 1);
}

TEST_F(LocalAdNetworkTest, OverlayCoversTheGameOnTheRenderedFrameAndTheRewardBarFills) {
    auto& render = w.world->system<engine::RenderSystem>();
    render.setRenderer(engine::createSurfaceRenderer(640, 360));
    ASSERT_NE(render.renderer(), nullptr);
    // A bright game screen under the ad.
    engine::GameObject* game = engine::UiBuilder::canvas(*w.world, "Game");
    // White adds up to 765 over its three channels, which leaves a wide gap between the dimmed
    // limit of 120 and the uncovered limit of 600.
    engine::UiBuilder::image(*game, "Bright", {"stretch", {0, 0}, {}}, engine::Color::white());
    auto net = install({0, 1, 3, 4, 2, false});
    net->load(AdFormat::Rewarded, "unit");
    w.frame();
    net->show(AdFormat::Rewarded);
    // Reads the whole frame and picks one pixel from rows of 4 bytes per pixel: (4, 350) at width
    // 640 starts at byte (350 * 640 + 4) * 4 = 896016. EXPECT is used because ASSERT cannot return
    // from a lambda that yields a value.
    auto pixel = [&](int x, int y) {
        engine::Picture frame;
        EXPECT_TRUE(render.renderer()->readPixels(frame));
        const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
        return std::array<int, 3>{frame.pixels[at], frame.pixels[at + 1], frame.pixels[at + 2]};
    };
    w.run(1);
    auto corner = pixel(4, 350);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 120) << "the backdrop darkens the whole game";
    // The reward bar spans canvas x 370..910, y 462..472 (half that on this output) and fills
    // from the left: a point at 90 % of it is reached only near the end.
    auto early = pixel(428, 233);
    // This makes 4.5 s in all, past the end of the video, so the bar is full.
    w.run(3.5);
    auto late = pixel(428, 233);
    // Yellow has much red and little blue, while greys have about equal amounts, so the difference
    // tells fill from backdrop whatever the brightness.
    EXPECT_GT(late[0] - late[2], 100) << "filled: the bar's yellow";
    EXPECT_LT(early[0] - early[2], 40) << "not reached after a quarter of the video";
    ASSERT_NE(net->overlay(), nullptr);
    net->overlay()->closeControl()->click();
    // Frames must run after the click so that the pixels come from a picture drawn without the ad.
    w.run(0.1);
    auto after = pixel(4, 350);
    EXPECT_GT(after[0] + after[1] + after[2], 600) << "gone with the ad";
}

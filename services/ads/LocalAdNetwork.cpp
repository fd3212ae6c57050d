/*
 * Moves one slot per ad format through Empty, Loading, Ready and Showing, and reports the changes
 * to that format's listener. Calls to load and show change a slot, while tick brings the clock,
 * finishes due loads and counts down the ad on screen, so nothing progresses without ticks. The
 * full-screen formats share one overlay, hence only one of them may be Showing at a time; the
 * banner has its own strip. Times are measured against now_, the value of the latest tick.
 */
#include "services/ads/LocalAdNetwork.h"

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "services/ads/AdOverlay.h"

namespace services {

// houseAds must hold at least one ad, because showFullScreen takes a remainder by its size.
LocalAdNetwork::LocalAdNetwork(AdTiming timing, AdContent content, std::uint64_t seed)
    : timing_(timing), content_(std::move(content)), random_(seed) {}

// Defined here because the unique_ptr members need the complete AdOverlay and AdBanner types,
// which the header only forward-declares.
LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::initialize(const std::string&, const std::string&, std::function<void()> done) {
    // Ready at the next tick, as a real network answers asynchronously.
    if (done) initWaiting_.push_back(std::move(done));
}

void LocalAdNetwork::setListener(AdFormat format, AdListener l) { listener(format) = std::move(l); }

void LocalAdNetwork::createBanner(const std::string& unitId, const BannerStyle& style) {
    bannerStyle_ = style;
    // Dropping the strip makes the next one use the new style. If the banner is Showing, load
    // returns at once and the next tick builds the strip again.
    banner_.reset();
    load(AdFormat::Banner, unitId);
}

void LocalAdNetwork::load(AdFormat format, const std::string& unitId) {
    Slot& s = slot(format);
    // A repeated request is ignored while one is running or the ad is on screen. A Ready slot does
    // load again and is not ready until that finishes.
    if (s.state == State::Showing || s.state == State::Loading) return;
    s.state = State::Loading;
    s.unitId = unitId;
    s.readyAt = now_ + timing_.loadDelaySeconds;
    // The outcome is drawn now and reported later by finishLoads. The draw lies in [0, 1), so a
    // fillRate of 1 fills every load and 0 fills none.
    s.fills = std::uniform_real_distribution<double>(0, 1)(random_) < timing_.fillRate;
}

bool LocalAdNetwork::isReady(AdFormat format) const {
    const Slot& s = slot(format);
    return s.state == State::Ready || (format == AdFormat::Banner && s.state == State::Showing);
}

double LocalAdNetwork::secondsOnScreen(AdFormat format) const {
    switch (format) {
    case AdFormat::Rewarded: return timing_.rewardedSeconds;
    case AdFormat::AppOpen: return timing_.appOpenSeconds;
    default: return timing_.interstitialSeconds;
    }
}

void LocalAdNetwork::show(AdFormat format) {
    if (format == AdFormat::Banner) {
        bannerWanted_ = true;
        if (!isReady(format)) return;
        // With no world the slot still becomes Showing, and tick draws the strip once a world
        // exists.
        if (!banner_ && engine::World::exists())
            banner_ = std::make_unique<AdBanner>(engine::World::current(), bannerStyle_, content_.bannerText,
                                                 content_.bannerSprite);
        if (banner_) banner_->setVisible(true);
        slot(format).state = State::Showing;
        return;
    }
    showFullScreen(format);
}

// A refused show leaves the slot as it was, so an ad blocked by another one stays Ready for a
// later try.
void LocalAdNetwork::showFullScreen(AdFormat format) {
    Slot& s = slot(format);
    AdListener& l = listener(format);
    std::string problem;
    if (s.state != State::Ready) problem = "no ad is loaded";
    else if (fullScreenShowing()) problem = "another ad is on screen";
    else if (!engine::World::exists()) problem = "there is no screen to show it on";
    if (!problem.empty()) {
        if (l.failedToDisplay) l.failedToDisplay(problem);
        return;
    }
    s.state = State::Showing;
    s.shownAt = now_;
    s.earned = false;
    // The formats share one rotation: with three house ads, successive shows take 0, 1, 2, 0.
    s.creative = nextCreative_++ % content_.houseAds.size();
    overlay_ = std::make_unique<AdOverlay>(engine::World::current(), format, content_.houseAds[s.creative],
                                           [this, format] { close(format); });
    const double total = secondsOnScreen(format);
    // A rewarded ad can be closed from the first moment, the others only when their time is up.
    overlay_->update(total, total, format == AdFormat::Rewarded, false);
    engine::Debug::log("local ad network: showing " + std::string(adFormatName(format)) + " \"" +
                       content_.houseAds[s.creative].title + "\"");
    // Listeners run after the slot and overlay are set, so one that asks fullScreenShowing gets
    // true.
    if (l.displayed) l.displayed();
    if (l.impression) l.impression();
    if (l.paid) l.paid("USD", 0);
}

// The slot is emptied and the overlay removed before the listener hears of it, so closed can load
// or show the next ad at once. closing_ stops a second close from entering while the overlay is
// being destroyed.
void LocalAdNetwork::close(AdFormat format) {
    Slot& s = slot(format);
    if (s.state != State::Showing || closing_) return;
    closing_ = true;
    s.state = State::Empty;
    overlay_.reset();
    closing_ = false;
    if (AdListener& l = listener(format); l.closed) l.closed();
}

void LocalAdNetwork::hideBanner() {
    bannerWanted_ = false;
    if (banner_) banner_->setVisible(false);
    // The loaded banner is kept, so it can be shown again without a new load.
    if (slot(AdFormat::Banner).state == State::Showing) slot(AdFormat::Banner).state = State::Ready;
}

bool LocalAdNetwork::fullScreenShowing() const {
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        if (slot(f).state == State::Showing) return true;
    return false;
}

// The state is set before the listener runs, so loadFailed may call load again. Each format is
// visited once per pass, so that retry waits for a later tick even with no delay.
void LocalAdNetwork::finishLoads() {
    for (int i = 0; i < kAdFormatCount; ++i) {
        const auto format = static_cast<AdFormat>(i);
        Slot& s = slot(format);
        if (s.state != State::Loading || now_ < s.readyAt) continue;
        AdListener& l = listener(format);
        if (s.fills) {
            s.state = State::Ready;
            if (l.loaded) l.loaded();
        } else {
            s.state = State::Empty;
            if (l.loadFailed) l.loadFailed("no fill");
        }
    }
}

void LocalAdNetwork::advanceShown() {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        Slot& s = slot(format);
        if (s.state != State::Showing) continue;
        // An overlay destroyed from outside (its world went away) ends the ad as a close.
        if (!overlay_ || !overlay_->root()) {
            close(format);
            continue;
        }
        const double total = secondsOnScreen(format);
        // An ad of 15 seconds shown at 100 has 15 - (104 - 100) = 11 left at 104.
        const double left = total - (now_ - s.shownAt);
        // The reward is paid when the time runs out, not at the close, and earned keeps later
        // ticks from paying it twice.
        if (format == AdFormat::Rewarded && left <= 0 && !s.earned) {
            s.earned = true;
            if (AdListener& l = listener(format); l.rewarded) l.rewarded();
        }
        // The rewarded listener may have closed the ad, so the slot and overlay are checked again
        // before use.
        if (s.state != State::Showing || !overlay_) continue;
        overlay_->update(left, total, format == AdFormat::Rewarded || left <= 0, s.earned);
        if (timing_.autoClose && left <= 0) close(format);
    }
}

// Takes a running clock, not the time since the last tick. now_ is set first because a load
// started by a callback below counts its delay from it.
void LocalAdNetwork::tick(double realSeconds) {
    now_ = realSeconds;
    // The list is moved out so that a callback may call initialize again without changing the
    // vector being walked.
    auto waiting = std::move(initWaiting_);
    initWaiting_.clear();
    for (auto& done : waiting) done();
    finishLoads();
    advanceShown();
    if (banner_ && !banner_->root()) banner_.reset();
    if (bannerWanted_ && !banner_ && slot(AdFormat::Banner).state == State::Showing && engine::World::exists()) {
        // The banner's world was replaced (a new run of the game loop): draw it again there.
        banner_ = std::make_unique<AdBanner>(engine::World::current(), bannerStyle_, content_.bannerText,
                                             content_.bannerSprite);
        banner_->setVisible(true);
    }
}

} // namespace services

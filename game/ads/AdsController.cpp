/*
 * Drives three ad formats through listeners set on the shared ad service. Start initialises the
 * network, and its callback installs the listeners and requests the first ads. A show call marks
 * the ad as out, freezes time and sets ResumeFromAds before handing over to the network; the
 * closed or failedToDisplay listener undoes this. For a rewarded video the last part, paying and
 * thawing, runs in the completeVideo coroutine. The out flags also keep two full-screen ads from
 * being requested over each other.
 */
#include "game/ads/AdsController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/persistence/DataParam.h"
#include "game/persistence/Datacontroller.h"
#include "game/persistence/EventController.h"
#include "services/ads/AdContent.h"
#include "services/Services.h"

using services::AdFormat;
using services::Services;

namespace {
// Gap between the close of a rewarded video and its payout, in real seconds.
constexpr float kRewardDelaySeconds = 0.1f;
}

void AdsController::awake() {
    // A copy that fails to claim the slot stops here and does not attach the services.
    if (!instance.claim(*this)) return;
    Services::attach(gameObject().world());
}

void AdsController::onDestroy() {
    instance.release(*this);
    // The listeners do nothing once their Ref is empty, so a controller destroyed under an ad must
    // thaw time itself.
    if (frozen_) restoreTime();
}

void AdsController::configure() {
    using A = AdsController;
    // Built on the first call and reused after that; the entries are member pointers, so one table
    // serves any instance.
    static const engine::FieldTable<A> table = [] {
        engine::FieldTable<A> t;
        t.field("appId", &A::appId)
            .field("appIdIOS", &A::appIdIOS)
            .field("bannerIdAndroid", &A::bannerIdAndroid)
            .field("interIdAndroid", &A::interIdAndroid)
            .field("videoIdAndroid", &A::videoIdAndroid)
            .field("bannerIdIOS", &A::bannerIdIOS)
            .field("interIdIOS", &A::interIdIOS)
            .field("videoIdIOS", &A::videoIdIOS)
            .custom("colorBanner", [](A& a, const nlohmann::json& v, engine::FieldIssues& issues) {
                // All four values are checked before one is written, so [0.1, 0.2, 2, 1] leaves
                // the whole colour untouched.
                if (!v.is_array() || v.size() != 4 || !std::all_of(v.begin(), v.end(), [](const nlohmann::json& c) {
                        return c.is_number() && c.get<double>() >= 0 && c.get<double>() <= 1;
                    }))
                    return issues.error("must be [r, g, b, a] in 0..1; the default stays");
                for (std::size_t i = 0; i < 4; ++i) a.colorBanner[i] = v[i].get<float>();
            });
        return t;
    }();
    engine::readFileSection(table.specs(), engine::Content::path(services::AdContent::kFile), "controller", this);
}

void AdsController::start() {
    // A controller that already holds its data controller has been through start, so the network
    // is not initialised again.
    if (_dataController) return;
    _dataController = Datacontroller::instance;
    // The ids are copied before initialize, because its callback leads to loads that read them.
    appIdTemp = appId;
    bannerId = bannerIdAndroid;
    interId = interIdAndroid;
    videoId = videoIdAndroid;
    // The callback may outlive this object, so it holds a Ref it can test instead of a bare
    // pointer.
    engine::Ref<AdsController> self(this);
    Services::ads().initialize(appIdTemp, "USER_ID", [self] {
        if (self) self->initialized();
    });
}

void AdsController::initialized() {
    setUpInterstitials();
    setUpRewardedVideos();
    setUpBanner();
}

// Without a data controller ads count as on.
bool AdsController::adsOff() const { return _dataController && _dataController->anAds; }

// However often this is called, the controller holds at most one freeze, which restoreTime gives
// back once.
void AdsController::freezeTime() {
    if (!frozen_) engine::Time::freeze();
    frozen_ = true;
}

void AdsController::restoreTime() {
    // The game's own time scale was never touched: thawing leaves whatever it chose meanwhile
    // (an end-of-attempt screen stays stopped after a video).
    if (frozen_) engine::Time::unfreeze();
    frozen_ = false;
}

// The listener is installed before the first load, so that load's result is heard.
void AdsController::setUpInterstitials() {
    engine::Ref<AdsController> self(this);
    services::AdListener l;
    l.loaded = [self] {
        if (!self) return;
        self->retryAttemptInter = 0;
        EventController::AF_INTERS_API_CALLED();
        engine::Debug::log("========= inter load sucess");
    };
    l.loadFailed = [](const std::string&) { engine::Debug::log("========= inter load false"); };
    l.displayed = [self] {
        if (!self) return;
        EventController::AF_INTERS_DISPLAYED();
        EventController::SUM_INTER_ALL_GAME();
        DataParam::countInter();
        // Checked after counting: totals of 5, 10 and 15 are reported, 6 is not.
        if (DataParam::countShowInter % 5 == 0) EventController::SHOW_INTER_APPFLYER(DataParam::countShowInter);
        self->freezeTime();
        engine::Debug::log("=== displayed inter");
    };
    l.failedToDisplay = [self](const std::string& error) {
        if (!self) return;
        engine::Debug::log("=== inter failed to display: " + error);
        // Clearing the flag here makes a closed event that follows a failure fall through without
        // effect.
        self->interOut_ = false;
        self->restoreTime();
        AppOpenAdManager::ResumeFromAds = false;
    };
    l.closed = [self] {
        if (!self || !self->interOut_) return;
        self->interOut_ = false;
        self->restoreTime();
        // Loads the next ad straight away, so that one can be ready by the next request.
        self->RequestInter();
        DataParam::beginShowInter = Datacontroller::now();
        engine::Debug::log("=== bam' close inter");
        AppOpenAdManager::ResumeFromAds = false;
    };
    Services::ads().setListener(AdFormat::Interstitial, std::move(l));
    RequestInter();
}

// Works like the interstitial set-up, except that closing hands over to a coroutine instead of
// thawing time at once.
void AdsController::setUpRewardedVideos() {
    engine::Ref<AdsController> self(this);
    services::AdListener l;
    l.loaded = [self] {
        if (!self) return;
        self->retryAttemptVideo = 0;
        EventController::AF_VIDEO_API_CALLED();
        engine::Debug::log("========= video load sucess");
    };
    l.loadFailed = [](const std::string&) { engine::Debug::log("========= video load false"); };
    l.displayed = [] { EventController::AF_VIDEO_DISPLAYED(); };
    l.failedToDisplay = [self](const std::string& error) {
        if (!self) return;
        engine::Debug::log("=== video failed to display: " + error);
        self->videoOut_ = false;
        self->restoreTime();
        // The failed ad never showed, so the next return to the window is not from an ad.
        AppOpenAdManager::ResumeFromAds = false;
    };
    l.rewarded = [self] {
        // Only notes that the reward was earned. Payment waits for the close, and a reward
        // reported when no video is out is ignored.
        if (self && self->videoOut_) self->doneWatchAds = true;
    };
    l.closed = [self] {
        if (!self || !self->videoOut_) return;
        self->videoOut_ = false;
        AppOpenAdManager::ResumeFromAds = false;
        // Time stays frozen here; completeVideo thaws it.
        self->startCoroutine(self->completeVideo());
    };
    Services::ads().setListener(AdFormat::Rewarded, std::move(l));
    RequestVideo();
}

// bannerOK follows the latest load result. It is set before ShowBanner is called, because
// ShowBanner does nothing without it.
void AdsController::setUpBanner() {
    engine::Ref<AdsController> self(this);
    services::AdListener l;
    l.loaded = [self] {
        if (!self) return;
        engine::Debug::log("====load banner success ");
        self->bannerOK = true;
        self->ShowBanner();
    };
    l.loadFailed = [self](const std::string&) {
        engine::Debug::log("====load banner false ");
        if (self) self->bannerOK = false;
    };
    // Set before createBanner, so the banner's first load result finds its listener.
    Services::ads().setListener(AdFormat::Banner, std::move(l));
    services::BannerStyle style;
    style.width = 320;
    style.r = colorBanner[0];
    style.g = colorBanner[1];
    style.b = colorBanner[2];
    style.a = colorBanner[3];
    Services::ads().createBanner(bannerId, style);
}

engine::Routine AdsController::completeVideo() {
    // Waits in real time because game time is still frozen at this point.
    co_await engine::WaitForSecondsRealtime(kRewardDelaySeconds);
    if (doneWatchAds) {
        // Taken out first: a reward routine that asks for another video must not be paid twice.
        std::function<void()> reward = std::move(acreward);
        acreward = nullptr;
        doneWatchAds = false;
        if (reward) reward();
        EventController::SUM_VIDEO_SHOW_NAME(nameEventVideo);
        DataParam::countVideo();
        // Reports totals of 2, 5, 10, 15 and so on.
        if (DataParam::countShowVideo % 5 == 0 || DataParam::countShowVideo == 2)
            EventController::SHOW_VIDEO_APPFLYER(DataParam::countShowVideo);
    }
    // Runs whether or not the reward was earned: a video closed early also needs a replacement.
    RequestVideo();
    doneWatchAds = false;
    acreward = nullptr;
    // Comes last, so the reward routine runs while time is still frozen.
    restoreTime();
}

void AdsController::ShowVideo(std::function<void()> _ac, const std::string& name) {
    if (interOut_) return;
    // When no video is ready the routine passed in is dropped, not queued; the load only helps a
    // later call. While a video is out, no extra load is started.
    if (videoOut_ || !Services::ads().isReady(AdFormat::Rewarded)) {
        if (!videoOut_) RequestVideo();
        return;
    }
    // The reward state is complete before show, since the listeners rely on it.
    acreward = std::move(_ac);
    nameEventVideo = name;
    doneWatchAds = false;
    videoOut_ = true;
    // Frozen before the network is asked, so a display that fails at once finds the scale to put back.
    freezeTime();
    EventController::AF_VIDEO_AD_ELIGIBLE();
    AppOpenAdManager::ResumeFromAds = true;
    Services::ads().show(AdFormat::Rewarded);
}

void AdsController::ShowInter() {
    // This switch stops interstitials and banners; ShowVideo does not consult it.
    if (adsOff()) return;
    if (interOut_ || videoOut_) return;
    if (!Services::ads().isReady(AdFormat::Interstitial)) {
        // This request is not remembered, so the loaded ad waits for another call.
        RequestInter();
        return;
    }
    // Flag, resume marker and freeze are all in place before show, so a failure reported from
    // within it has something to undo.
    interOut_ = true;
    AppOpenAdManager::ResumeFromAds = true;
    freezeTime();
    Services::ads().show(AdFormat::Interstitial);
}

void AdsController::ShowBanner() {
    if (adsOff()) return;
    if (bannerOK) Services::ads().show(AdFormat::Banner);
}

void AdsController::HideBanner() {
    // Does not look at adsOff, so a banner already on screen can still be taken down after ads are
    // switched off.
    if (bannerOK) Services::ads().hideBanner();
}

void AdsController::RequestInter() { Services::ads().load(AdFormat::Interstitial, interId); }

void AdsController::RequestVideo() { Services::ads().load(AdFormat::Rewarded, videoId); }

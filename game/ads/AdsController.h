#pragma once
// The single owner of the ad network: keeps one interstitial and one rewarded video loaded,
// shows the banner, freezes game time while a full-screen ad is up (the game's time scale is left
// as the game set it), and turns a watched rewarded video into one call of the reward
// routine its requester handed in. Lives across scene loads; a second copy destroys itself.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/routine/Routine.h"

class Datacontroller;

class AdsController : public engine::Behaviour {
public:
    static inline engine::LongLivedSingleton<AdsController> instance;

    engine::Ref<Datacontroller> _dataController;
    std::string appId, appIdIOS;
    std::string bannerIdAndroid, interIdAndroid, videoIdAndroid;
    std::string bannerIdIOS, interIdIOS, videoIdIOS;
    std::string appIdTemp, bannerId, interId, videoId;
    /// Banner background, r g b a in 0..1.
    float colorBanner[4] = {0.08f, 0.1f, 0.2f, 0.96f};
    bool bannerOK = false;
    bool doneWatchAds = false;
    std::function<void()> acreward;
    std::string nameEventVideo;
    int retryAttemptVideo = 0, retryAttemptInter = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Shows a rewarded video if one is loaded, else starts a load and does nothing more.
    /// `_ac` runs at most once, on the main thread, 0.1 s of real time after the ad closed, and
    /// only when the reward was earned; time stays frozen until it has returned.
    void ShowVideo(std::function<void()> _ac, const std::string& name);
    /// Shows an interstitial now (no interval rule: callers go through Datacontroller::ShowInter).
    void ShowInter();
    void ShowBanner();
    void HideBanner();
    void RequestInter();
    void RequestVideo();

    /// A rewarded video has been shown and its end not handled yet.
    bool videoOut() const { return videoOut_; }

    /// The unit ids and banner colour from content/ads.json ("controller" section).
    void configure();

private:
    void initialized();
    void setUpInterstitials();
    void setUpRewardedVideos();
    void setUpBanner();
    engine::Routine completeVideo();
    bool adsOff() const;
    void freezeTime();
    void restoreTime();

    bool frozen_ = false;
    bool videoOut_ = false;
    bool interOut_ = false;
};

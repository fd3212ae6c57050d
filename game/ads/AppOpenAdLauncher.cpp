/*
 * Connects engine events to the app-open ad manager. Start initialises the network and its
 * callback creates the manager and requests an ad, using the tier ids this object holds. After
 * that, frame updates release a start-up ad that was held back, and returns to the foreground ask
 * for an ad.
 */
#include "game/ads/AppOpenAdLauncher.h"

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "game/ads/AppOpenAdManager.h"
#include "services/Services.h"
#include "services/ads/AdContent.h"

void AppOpenAdLauncher::awake() {
    if (!instance.claim(*this)) return;
    services::Services::attach(gameObject().world());
}

void AppOpenAdLauncher::onDestroy() {
    instance.release(*this);
}

void AppOpenAdLauncher::start() {
    engine::Ref<AppOpenAdLauncher> self(this);
    services::Services::ads().initialize("", "USER_ID", [self] {
        if (self) AppOpenAdManager::Instance().LoadAd();
    });
}

void AppOpenAdLauncher::update() {
    // Uses existing() so that a mere frame update does not create the manager and its listener.
    if (AppOpenAdManager* manager = AppOpenAdManager::existing()) manager->showWaitingStartupAd();
}

void AppOpenAdLauncher::onApplicationPause(bool paused) {
    if (paused) return;
    // ResumeFromAds is set while an interstitial or rewarded video is out, so coming back from one
    // does not bring up another ad.
    if (AppOpenAdManager::ConfigResumeApp && !AppOpenAdManager::ResumeFromAds)
        AppOpenAdManager::Instance().ShowAdIfAvailable();
}

void AppOpenAdLauncher::configure() {
    using A = AppOpenAdLauncher;
    static const engine::FieldTable<A> table = [] {
        engine::FieldTable<A> t;
        t.field("ID1_ANDROID", &A::ID1_ANDROID)
            .field("ID2_ANDROID", &A::ID2_ANDROID)
            .field("ID3_ANDROID", &A::ID3_ANDROID)
            .field("ID1_IOS", &A::ID1_IOS)
            .field("ID2_IOS", &A::ID2_IOS)
            .field("ID3_IOS", &A::ID3_IOS);
        return t;
    }();
    engine::readFileSection(table.specs(), engine::Content::path(services::AdContent::kFile), "appOpen", this);
}

/*
 * Keeps a single manager in a static slot and drives it from network events. A load request starts
 * at the current tier, a failure moves on to the next, and a success stores the ad and goes back
 * to tier 1. The first success may show the ad at once or leave it waiting for the loading screen;
 * later ones stay stored until a return to the foreground. Closing an ad, or failing to display
 * it, discards it and requests a new one.
 */
#include "game/ads/AppOpenAdManager.h"

#include <fmt/format.h>
#include <memory>

#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "game/ads/AppOpenAdLauncher.h"
#include "game/persistence/Datacontroller.h"
#include "services/Services.h"

using services::AdFormat;
using services::Services;

namespace {

// Created on first use, so it does not depend on the order in which statics are initialised.
std::unique_ptr<AppOpenAdManager>& slot() {
    static std::unique_ptr<AppOpenAdManager> s;
    return s;
}

// Listeners reach the manager through the slot, so a reset manager never hears an old ad.
AppOpenAdManager* live() { return slot().get(); }

} // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    if (!slot()) {
        slot().reset(new AppOpenAdManager());
        // Called once the slot is filled, because the listeners look the manager up there.
        slot()->listen();
    }
    return *slot();
}

AppOpenAdManager* AppOpenAdManager::existing() { return live(); }

AppOpenAdManager::AppOpenAdManager() = default;

void AppOpenAdManager::reset() {
    // Thaws first: once the manager is gone, its listeners return early and could not release the
    // freeze.
    if (slot() && slot()->frozen_) engine::Time::unfreeze();
    slot().reset();
    ConfigOpenApp = ConfigResumeApp = true;
    ResumeFromAds = heldByLoading = false;
}

void AppOpenAdManager::listen() {
    services::AdListener l;
    l.loaded = [] {
        AppOpenAdManager* m = live();
        if (!m) return;
        // Read before tierIndex goes back to 1. If tier 2 answered, ad must hold the tier 2 id,
        // and the next request starts at tier 1 again.
        m->ad = m->currentUnit();
        m->tierIndex = 1;
        m->loadTime = Datacontroller::now();
        // Only the first ad shows itself. With ConfigOpenApp off, it is merely kept for a later
        // return.
        if (m->showFirstOpen || !ConfigOpenApp) return;
        if (heldByLoading) {
            engine::Debug::log("app open ad: the start-up ad waits for the loading screen to finish");
            m->startupWaiting = true;
            return;
        }
        m->ShowAdIfAvailable();
        m->showFirstOpen = true;
    };
    l.loadFailed = [](const std::string& error) {
        AppOpenAdManager* m = live();
        if (!m) return;
        engine::Debug::log(fmt::format("Failed to load the ad. (reason: {0}), tier {1}", error, m->tierIndex));
        ++m->tierIndex;
        // Failures move from tier 1 to 2 to 3. After the third, the index is 4, so it returns to 1
        // and no load is started; the next LoadAd begins a fresh round.
        if (m->tierIndex < 4) m->loadCurrentTier();
        else m->tierIndex = 1;
    };
    l.displayed = [] {
        AppOpenAdManager* m = live();
        if (!m) return;
        engine::Debug::log("Displayed app open ad");
        m->isShowingAd = true;
        // Game time stands still under the ad, as under every full-screen ad.
        if (!m->frozen_) engine::Time::freeze();
        m->frozen_ = true;
    };
    // Shared by both ways an ad can end; the flag makes sure only a freeze taken here is released.
    auto thaw = [](AppOpenAdManager& m) {
        if (m.frozen_) engine::Time::unfreeze();
        m.frozen_ = false;
    };
    l.closed = [thaw] {
        AppOpenAdManager* m = live();
        if (!m) return;
        engine::Debug::log("Closed app open ad");
        m->isShowingAd = false;
        thaw(*m);
        // A shown ad is spent, so it is dropped before its replacement is requested.
        m->ad.reset();
        m->LoadAd();
    };
    l.failedToDisplay = [thaw](const std::string& error) {
        AppOpenAdManager* m = live();
        if (!m) return;
        engine::Debug::log(fmt::format("Failed to present the ad (reason: {0})", error));
        m->isShowingAd = false;
        thaw(*m);
        m->ad.reset();
        m->LoadAd();
    };
    l.impression = [] { engine::Debug::log("Recorded ad impression"); };
    l.paid = [](const std::string& currency, long micros) {
        engine::Debug::log(fmt::format("Received paid event. (currency: {0}, value: {1}", currency, micros));
    };
    Services::ads().setListener(AdFormat::AppOpen, std::move(l));
}

void AppOpenAdManager::LoadAd() {
    // With no launcher the ids keep their present values.
    if (AppOpenAdLauncher* launcher = AppOpenAdLauncher::instance.get()) {
        ID_TIER_1 = launcher->ID1_ANDROID;
        ID_TIER_2 = launcher->ID2_ANDROID;
        ID_TIER_3 = launcher->ID3_ANDROID;
    }
    loadCurrentTier();
}

void AppOpenAdManager::loadCurrentTier() {
    engine::Debug::log("Start request Open App Ads Tier " + std::to_string(tierIndex));
    Services::ads().load(AdFormat::AppOpen, currentUnit());
}

const std::string& AppOpenAdManager::currentUnit() const {
    // Every index other than 2 or 3 maps to tier 1.
    return tierIndex == 3 ? ID_TIER_3 : tierIndex == 2 ? ID_TIER_2 : ID_TIER_1;
}

bool AppOpenAdManager::IsAdAvailable() const {
    // An ad loaded 3 h 59 min ago still counts; at exactly 4 h it does not.
    return ad.has_value() && Datacontroller::now() - loadTime < std::chrono::hours(kValidHours);
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd || heldByLoading) return;
    Services::ads().show(AdFormat::AppOpen);
}

void AppOpenAdManager::showWaitingStartupAd() {
    if (!startupWaiting || heldByLoading) return;
    // Both flags change before the attempt, so the start-up ad gets one try even if it has expired
    // meanwhile.
    startupWaiting = false;
    showFirstOpen = true;
    ShowAdIfAvailable();
}

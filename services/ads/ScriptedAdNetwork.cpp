/*
 * Provides the printable format names and two ad networks that draw nothing. ScriptedAdNetwork
 * counts requests and takes their results from the caller's script; DisabledAdNetwork refuses
 * loads and full-screen shows. In both, answers to initialize and load wait for tick, while show
 * calls its listener before it returns. A single showing_ value holds the scripted full-screen ad,
 * so there can be only one.
 */
#include "services/ads/ScriptedAdNetwork.h"

namespace services {

std::string_view adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appopen";
    }
    // Reached only by a value outside the enum.
    return "?";
}

void ScriptedAdNetwork::initialize(const std::string&, const std::string&, std::function<void()> done) {
    if (done) initWaiting_.push_back(std::move(done));
}

void ScriptedAdNetwork::setListener(AdFormat format, AdListener listener) { listeners_[index(format)] = std::move(listener); }

void ScriptedAdNetwork::createBanner(const std::string& unitId, const BannerStyle&) { load(AdFormat::Banner, unitId); }

void ScriptedAdNetwork::load(AdFormat format, const std::string& unitId) {
    const std::size_t i = index(format);
    // Counted before the early return, so loadCount includes requests made while a load is already
    // running, which get no result of their own.
    ++loads_[i];
    units_.push_back(unitId);
    if (loading_[i]) return;
    loading_[i] = true;
    bool fills = loadsFill;
    // A queued outcome is used up at the request, not at the tick. With {false, true} queued and
    // loadsFill true, three completed loads fail, fill and fill.
    if (!queued_[i].empty()) {
        fills = queued_[i].front();
        queued_[i].pop_front();
    }
    pending_.push_back({format, fills});
}

bool ScriptedAdNetwork::isReady(AdFormat format) const { return ready_[index(format)]; }

void ScriptedAdNetwork::show(AdFormat format) {
    const std::size_t i = index(format);
    ++shows_[i];
    AdListener& l = listeners_[i];
    if (format == AdFormat::Banner) {
        // A banner that is not loaded just stays hidden; no failure is reported.
        bannerVisible_ = ready_[i];
        return;
    }
    std::string problem;
    // The scripted failure comes before the other checks and is used up by one show, whether or
    // not an ad was loaded.
    if (failShow_[i]) {
        problem = *failShow_[i];
        failShow_[i].reset();
    } else if (!ready_[i]) {
        problem = "no ad is loaded";
    } else if (showing_) {
        problem = "another ad is on screen";
    }
    if (!problem.empty()) {
        // Any refusal also discards the loaded ad, so the next show needs a new load.
        // LocalAdNetwork keeps it.
        ready_[i] = false;
        if (l.failedToDisplay) l.failedToDisplay(problem);
        return;
    }
    ready_[i] = false;
    showing_ = format;
    if (l.displayed) l.displayed();
    if (l.impression) l.impression();
}

void ScriptedAdNetwork::hideBanner() { bannerVisible_ = false; }

void ScriptedAdNetwork::queueLoads(AdFormat format, std::vector<bool> outcomes) {
    for (bool b : outcomes) queued_[index(format)].push_back(b);
}

void ScriptedAdNetwork::failNextShow(AdFormat format, std::string error) { failShow_[index(format)] = std::move(error); }

void ScriptedAdNetwork::earnReward() {
    // An empty showing_ also differs from Rewarded, so this covers the case of no ad on screen.
    if (showing_ != AdFormat::Rewarded) return;
    if (AdListener& l = listeners_[index(AdFormat::Rewarded)]; l.rewarded) l.rewarded();
}

void ScriptedAdNetwork::closeAd() {
    if (!showing_) return;
    const AdFormat format = *showing_;
    // Cleared before the listener runs, so closed may show the next ad straight away; the format
    // is copied first for that reason.
    showing_.reset();
    if (AdListener& l = listeners_[index(format)]; l.closed) l.closed();
}

void ScriptedAdNetwork::tick(double) {
    auto waiting = std::move(initWaiting_);
    initWaiting_.clear();
    for (auto& done : waiting) {
        initialized_ = true;
        done();
    }
    // Taken out of the member first, so loads requested by the listeners below are answered at the
    // next tick.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const Pending& p : pending) {
        const std::size_t i = index(p.format);
        loading_[i] = false;
        // Overwrites the earlier result, so a failed reload also takes away an ad that was ready.
        ready_[i] = p.fills;
        AdListener& l = listeners_[i];
        if (p.fills && l.loaded) l.loaded();
        if (!p.fills && l.loadFailed) l.loadFailed("scripted no fill");
    }
    // Comes after the load results, so an ad shown from a loaded listener is finished in this same
    // tick, with the reward before the close.
    if (autoFinish && showing_) {
        if (showing_ == AdFormat::Rewarded) earnReward();
        closeAd();
    }
}

void DisabledAdNetwork::initialize(const std::string&, const std::string&, std::function<void()> done) {
    if (done) initWaiting_.push_back(std::move(done));
}

void DisabledAdNetwork::setListener(AdFormat format, AdListener listener) {
    listeners_[static_cast<std::size_t>(format)] = std::move(listener);
}

void DisabledAdNetwork::load(AdFormat format, const std::string&) { failing_.push_back(format); }

void DisabledAdNetwork::show(AdFormat format) {
    if (format == AdFormat::Banner) return;
    if (AdListener& l = listeners_[static_cast<std::size_t>(format)]; l.failedToDisplay)
        l.failedToDisplay("ads are off");
}

void DisabledAdNetwork::tick(double) {
    if (initWaiting_.empty() && failing_.empty()) return;  // nearly every frame
    auto waiting = std::move(initWaiting_);
    initWaiting_.clear();
    for (auto& done : waiting) done();
    // Taken after the init callbacks, so loads they request fail in this tick. A load requested
    // from loadFailed waits for the next one, which keeps a retrying listener from looping here.
    auto failing = std::move(failing_);
    failing_.clear();
    for (AdFormat f : failing)
        if (AdListener& l = listeners_[static_cast<std::size_t>(f)]; l.loadFailed) l.loadFailed("ads are off");
}

} // namespace services

/*
 * Holds defaults, the last fetched values and the active values in separate maps; reads look at
 * the active ones first and then the defaults, so fetched values stay unseen until they are
 * activated. One request at most is in flight, and callers arriving meanwhile queue their
 * callbacks for fetched to run. Fetches answered without a request are finished by tick, which
 * also supplies the clock for the cache age.
 */
#include "services/config/HttpRemoteConfig.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/net/WebRequest.h"

namespace services {

HttpRemoteConfig::HttpRemoteConfig(RemoteConfigOptions options) : options_(std::move(options)) {}

HttpRemoteConfig::~HttpRemoteConfig() {
    *alive_ = false;
    if (request_) request_->abort();
}

void HttpRemoteConfig::setDefaults(const ConfigEntries& defaults, std::function<void()> done) {
    // Repeated calls merge: a known key is overwritten and the other keys stay.
    for (const auto& [k, v] : defaults) defaults_[k] = v;
    if (done) defaultsDone_.push_back(std::move(done));
}

bool HttpRemoteConfig::parseBody(const std::string& body, std::map<std::string, std::string, std::less<>>& out,
                                 std::string& error) {
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value instead.
    nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the body is not a JSON object";
        return false;
    }
    // Entries are gathered apart from out, so a bad value halfway through leaves the caller's map
    // as it was.
    std::map<std::string, std::string, std::less<>> entries;
    for (const auto& [key, value] : root.items()) {
        // Numbers keep their JSON text, so 5 becomes "5"; a null, array or nested object rejects
        // the whole body.
        if (value.is_string()) entries[key] = value.get<std::string>();
        else if (value.is_boolean()) entries[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number()) entries[key] = value.dump();
        else {
            error = "value of \"" + key + "\" is not a string, number or boolean";
            return false;
        }
    }
    out = std::move(entries);
    return true;
}

void HttpRemoteConfig::fetch(double cacheExpirationSeconds, std::function<void(TaskEnd)> done) {
    if (done) fetchDone_.push_back(std::move(done));
    if (request_) return;  // joins the fetch in flight
    // With an expiration of 60 and a fetch at 100, a call at 159 uses the cache and one at 160
    // sends a request. An expiration of 0 skips the cache.
    if (haveFetched_ && status_ == FetchStatus::Success && cacheExpirationSeconds > 0 &&
        now_ - fetchedAt_ < cacheExpirationSeconds)
        return;  // the cached values answer at the next tick
    if (options_.url.empty()) {
        // tick reads this status to end the queued callbacks as Faulted.
        status_ = FetchStatus::Failure;
        failure_ = FetchFailure::Error;
        engine::Debug::log("remote config: no URL configured; the built-in defaults stay");
        return;
    }
    status_ = FetchStatus::Pending;
    engine::RequestOptions request;
    request.timeout = options_.timeout;
    request.connectTimeout = options_.timeout;
    request.maxBodyBytes = options_.maxBodyBytes;
    request_ = engine::WebRequest::get(options_.url, request);
    request_->onComplete([this, alive = alive_](engine::WebRequest& r) {
        if (*alive) fetched(r);
    });
}

void HttpRemoteConfig::fetched(engine::WebRequest& r) {
    // Emptying request_ first lets a callback below start a new fetch, while keep holds the
    // request alive until this method returns.
    std::shared_ptr<engine::WebRequest> keep = std::move(request_);
    std::string error = r.error();
    std::map<std::string, std::string, std::less<>> entries;
    const bool ok = r.ok() && parseBody(r.text(), entries, error);
    if (ok) {
        fetched_ = std::move(entries);
        haveFetched_ = true;
        fetchedAt_ = now_;
        status_ = FetchStatus::Success;
        failure_ = FetchFailure::None;
    } else {
        status_ = FetchStatus::Failure;
        failure_ = FetchFailure::Error;
        engine::Debug::logWarning("remote config: fetch from " + r.safeUrl() + " failed: " + error);
    }
    // The queue is moved out before the loop, so a callback that calls fetch adds to a fresh list
    // and not to the one being walked.
    auto done = std::move(fetchDone_);
    fetchDone_.clear();
    for (auto& d : done) d(ok ? TaskEnd::Completed : TaskEnd::Faulted);
    auto activate = std::move(activateWaiting_);
    activateWaiting_.clear();
    for (auto& a : activate) {
        // The values become active before the callback runs, so it can already read them. With
        // nobody waiting for activation, active_ stays unchanged.
        if (ok) active_ = fetched_;
        a(ok);
    }
}

void HttpRemoteConfig::fetchAndActivate(std::function<void(bool)> done) {
    if (haveFetched_ && !request_) {
        active_ = fetched_;
        if (done) done(true);
        return;
    }
    if (done) activateWaiting_.push_back(std::move(done));
    // Zero bypasses the cache, and the null callback leaves activateWaiting_ as the only queue for
    // this caller.
    fetch(0, nullptr);
}

std::string HttpRemoteConfig::getString(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

void HttpRemoteConfig::tick(double realSeconds) {
    now_ = realSeconds;
    auto defaultsDone = std::move(defaultsDone_);
    defaultsDone_.clear();
    for (auto& d : defaultsDone) d();
    // While a request is in flight, both remaining queues belong to fetched.
    if (request_) return;
    // Fetches answered without a request (no URL, or a fresh cache) end here, at the next tick.
    if (!fetchDone_.empty()) {
        auto done = std::move(fetchDone_);
        fetchDone_.clear();
        const TaskEnd end = status_ == FetchStatus::Success ? TaskEnd::Completed : TaskEnd::Faulted;
        for (auto& d : done) d(end);
    }
    if (!activateWaiting_.empty()) {
        auto waiting = std::move(activateWaiting_);
        activateWaiting_.clear();
        for (auto& a : waiting) a(false);
    }
}

} // namespace services

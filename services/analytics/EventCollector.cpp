/*
 * Queues event lines and posts them from the front in batches, driven by tick. The lines a request
 * carries stay at the front of the queue, counted by inFlightCount_, until finished hears of
 * success, so a failed request loses none of them. Code that removes lines must leave that front
 * part alone.
 */
#include "services/analytics/EventCollector.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/net/WebRequest.h"

namespace services {

EventCollector::EventCollector(CollectorOptions options) : options_(std::move(options)) {
    options_.batchSize = std::max<std::size_t>(1, options_.batchSize);
    // The queue must have room for a full batch: a limit of 10 with batches of 50 becomes 50.
    options_.maxQueued = std::max(options_.maxQueued, options_.batchSize);
    pause_ = options_.retrySeconds;
}

EventCollector::~EventCollector() {
    *alive_ = false;
    // The alive flag is cleared first, so a completion that arrives during or after the abort does
    // not reach this object.
    if (inFlight_) inFlight_->abort();
}

void EventCollector::push(std::string line) {
    if (options_.url.empty()) return;
    if (queue_.size() >= options_.maxQueued) {
        // The oldest line not in flight goes (the events file keeps every line anyway).
        if (dropped_++ == 0)
            engine::Debug::logWarning("analytics: collector queue full; the oldest events stay only in the events file");
        // When every queued line is in flight, the new line is the one left out.
        if (queue_.size() <= inFlightCount_) return;
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(inFlightCount_));
    }
    queue_.push_back(std::move(line));
}

void EventCollector::tick(double realSeconds) {
    now_ = realSeconds;
    if (options_.url.empty() || inFlight_ || queue_.empty() || now_ < retryAt_) return;
    const std::size_t count = std::min(options_.batchSize, queue_.size());
    std::string body = "{\"events\":[";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) body += ',';
        // Lines are pasted in unchanged, so each must already be valid JSON.
        body += queue_[i];
    }
    body += "]}";
    engine::RequestOptions request;
    request.timeout = options_.timeout;
    request.connectTimeout = std::min(options_.timeout, std::chrono::milliseconds(3000));
    request.maxBodyBytes = 64 * 1024;
    request.maxRedirects = 0;
    inFlightCount_ = count;
    inFlight_ = engine::WebRequest::post(options_.url, std::move(body), "application/json", request);
    inFlight_->onComplete([this, alive = alive_](engine::WebRequest& r) {
        if (*alive) finished(r.ok(), r.error());
    });
}

void EventCollector::finished(bool ok, const std::string& error) {
    inFlight_.reset();
    const std::size_t count = inFlightCount_;
    inFlightCount_ = 0;
    if (ok) {
        // Lines pushed during the request sit behind these and stay queued.
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
        sent_ += count;
        if (failing_) engine::Debug::log("analytics: collector reachable again");
        failing_ = false;
        pause_ = options_.retrySeconds;
        retryAt_ = 0;
        return;
    }
    if (!failing_)
        engine::Debug::logWarning("analytics: collector unreachable (" + error + "); events are kept and sent later");
    failing_ = true;
    // With the default options, failures in a row wait 2, 4, 8, 16, 32, 64 and then 120 seconds.
    retryAt_ = now_ + pause_;
    pause_ = std::min(pause_ * 2, options_.maxRetrySeconds);
}

} // namespace services

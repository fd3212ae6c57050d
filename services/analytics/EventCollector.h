#pragma once
// Sends event lines to a collector URL in batches: an HTTP POST of {"events": [...]} at most one
// at a time, with a timeout; a failed batch is kept and retried with a growing pause. The queue is
// bounded: when it is full the oldest lines are dropped from it (they stay in the events file).
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace engine {
class WebRequest;
}

namespace services {

struct CollectorOptions {
    std::string url;
    std::size_t batchSize = 50;
    std::size_t maxQueued = 2000;
    std::chrono::milliseconds timeout{5000};
    /// Pause after a failed batch; doubles per failure up to maxRetrySeconds.
    double retrySeconds = 2;
    double maxRetrySeconds = 120;
};

class EventCollector {
public:
    explicit EventCollector(CollectorOptions options);
    ~EventCollector();
    EventCollector(const EventCollector&) = delete;
    EventCollector& operator=(const EventCollector&) = delete;

    /// Queues one JSON event line.
    void push(std::string line);
    /// Starts the next batch when none is in flight and no retry pause is running.
    void tick(double realSeconds);

    std::size_t queued() const { return queue_.size(); }
    std::size_t sent() const { return sent_; }
    std::size_t dropped() const { return dropped_; }
    bool inFlight() const { return inFlight_ != nullptr; }
    const CollectorOptions& options() const { return options_; }

private:
    void finished(bool ok, const std::string& error);

    CollectorOptions options_;
    std::deque<std::string> queue_;
    std::shared_ptr<engine::WebRequest> inFlight_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::size_t inFlightCount_ = 0;  // lines at the queue's front that the request carries
    double now_ = 0;
    double retryAt_ = 0;
    double pause_ = 0;
    std::size_t sent_ = 0;
    std::size_t dropped_ = 0;
    bool failing_ = false;
};

} // namespace services

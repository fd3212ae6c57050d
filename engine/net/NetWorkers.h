#pragma once
// The process-wide pool behind WebRequest: a few worker threads take started requests from a
// queue, run them with their own HttpTransfer and hand finished ones to a mailbox that the main
// thread drains. Internal to the net module.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class HttpTransfer;
class WebRequest;

class NetWorkers {
public:
    static constexpr std::size_t kThreads = 4;

    /// The pool, created on first use.
    static NetWorkers& instance();

    NetWorkers();
    ~NetWorkers();
    NetWorkers(const NetWorkers&) = delete;
    NetWorkers& operator=(const NetWorkers&) = delete;

    /// libcurl's global set-up, once, before its first other use and before any worker starts.
    /// Deferred to the first request with a URL, so runs that fetch nothing never open libcurl.
    void initTransfers();
    /// Queues the request for a worker; starts the workers if they are not running.
    void submit(std::shared_ptr<WebRequest> request);
    /// Puts a request that needs no transfer (refused URL) straight into the mailbox.
    void post(std::shared_ptr<WebRequest> request);
    std::vector<std::shared_ptr<WebRequest>> takeFinished();
    /// Whether takeFinished() has anything: a lock-free read that needs no instance (asked every
    /// frame, when nearly always nothing has finished).
    static bool anyFinished() { return anyFinished_.load(std::memory_order_acquire); }
    bool waitIdle(std::chrono::milliseconds timeout);
    /// Makes every worker look at its abort flags now.
    void wakeTransfers();
    /// Aborts what is queued and in flight, then joins the workers.
    void stop();

private:
    void work(HttpTransfer& transfer);
    void finish(std::shared_ptr<WebRequest> request);

    std::once_flag curlInit_;
    bool curlReady_ = false;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<WebRequest>> queue_;
    std::vector<std::shared_ptr<WebRequest>> finished_;
    static inline std::atomic<bool> anyFinished_{false};  // finished_ is not empty (set under mutex_)
    std::size_t outstanding_ = 0;  // queued or transferring
    std::atomic<bool> stopping_{false};
    std::vector<std::unique_ptr<HttpTransfer>> transfers_;
    std::vector<std::thread> threads_;
};

} // namespace engine

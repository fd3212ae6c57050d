/*
 * Moves each submitted request from the queue to a worker, which runs the transfer, decodes a
 * picture if one is wanted and puts the request in the mailbox. One mutex guards the queue, the
 * mailbox and the outstanding count, and its release in finish() also publishes the response the
 * worker wrote without a lock. After stop(), the next submit() starts a new set of workers.
 */
#include "engine/net/NetWorkers.h"

#include <curl/curl.h>

#include "engine/net/HttpTransfer.h"
#include "engine/net/WebRequest.h"

namespace engine {

NetWorkers& NetWorkers::instance() {
    // Function-local: destroyed (threads joined) before the statics that existed before it.
    static NetWorkers pool;
    return pool;
}

NetWorkers::NetWorkers() = default;

// The workers must be joined before libcurl's global state is torn down.
NetWorkers::~NetWorkers() {
    stop();
    if (curlReady_) curl_global_cleanup();
}

void NetWorkers::initTransfers() {
    std::call_once(curlInit_, [this] { curlReady_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
}

void NetWorkers::submit(std::shared_ptr<WebRequest> request) {
    initTransfers();
    {
        std::lock_guard lock(mutex_);
        if (threads_.empty()) {
            stopping_ = false;
            for (std::size_t i = 0; i < kThreads; ++i) {
                transfers_.push_back(std::make_unique<HttpTransfer>());
                // Captures the HttpTransfer itself, not its slot in the vector, which moves when
                // the vector grows.
                threads_.emplace_back([this, t = transfers_.back().get()] { work(*t); });
            }
        }
        queue_.push_back(std::move(request));
        ++outstanding_;
    }
    queued_.notify_one();
}

void NetWorkers::post(std::shared_ptr<WebRequest> request) {
    // The outstanding count stays untouched, since this request never passed through submit().
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(request));
    anyFinished_.store(true, std::memory_order_release);
}

void NetWorkers::finish(std::shared_ptr<WebRequest> request) {
    {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(request));
        anyFinished_.store(true, std::memory_order_release);
        // Lowered under the same lock as the push, so once waitIdle() returns true the results are
        // already in the mailbox.
        --outstanding_;
    }
    idle_.notify_all();
}

std::vector<std::shared_ptr<WebRequest>> NetWorkers::takeFinished() {
    std::vector<std::shared_ptr<WebRequest>> out;
    // A request that finishes just after this check is picked up by the next call.
    if (!anyFinished()) return out;
    std::lock_guard lock(mutex_);
    out.swap(finished_);
    anyFinished_.store(false, std::memory_order_relaxed);
    return out;
}

bool NetWorkers::waitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return outstanding_ == 0; });
}

void NetWorkers::wakeTransfers() {
    std::lock_guard lock(mutex_);
    for (auto& t : transfers_) t->wake();
}

void NetWorkers::stop() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // The threads are taken out so that they can be joined without the lock, which workers
        // need in finish(). The transfers stay until after the join because workers still use
        // them.
        threads.swap(threads_);
        for (auto& t : transfers_) t->wake();
    }
    queued_.notify_all();
    for (std::thread& t : threads) t.join();
    std::lock_guard lock(mutex_);
    transfers_.clear();
}

void NetWorkers::work(HttpTransfer& transfer) {
    for (;;) {
        std::shared_ptr<WebRequest> request;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Exits only on an empty queue: after stop() the remaining requests are still taken,
            // end as Aborted and reach the mailbox.
            if (queue_.empty()) return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        WebResponse& out = request->pending_;
        out = transfer.run(request->url_, request->options_, request->abort_, stopping_);
        if (out.result == WebResult::Success && request->wantPicture_) {
            bool tooLarge = false;
            auto body = std::span(reinterpret_cast<const std::uint8_t*>(out.body.data()), out.body.size());
            out.picture = Picture::decode(body, request->options_.maxPicturePixels, out.error, tooLarge);
            if (!out.picture) out.result = tooLarge ? WebResult::TooLarge : WebResult::DecodeError;
        }
        finish(std::move(request));
    }
}

} // namespace engine

#pragma once
// Asynchronous HTTP(S) GET of text and pictures, and POST of text. A request starts at once on a worker thread and
// always ends, within its timeout; its completion is delivered on the main thread, once a frame
// (NetSystem, frame phase 1) or by pollCompleted(). Until then isDone() is false and the result
// accessors read empty. A routine waits for it with `co_await *request` or
// `auto r = co_await WebRequest::get(url)`; a routine stopped meanwhile is not resumed.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Picture.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace engine {

enum class WebResult {
    Pending,          // not delivered yet
    Success,          // HTTP status below 400 (and, for pictures, the body decoded)
    ConnectionError,  // refused, unreachable, unresolved, reset, TLS failure
    ProtocolError,    // HTTP status 400 or above, too many redirects, malformed response
    Timeout,          // the whole request or its connect phase took longer than allowed
    TooLarge,         // body over maxBodyBytes, or picture over maxPicturePixels
    InvalidUrl,       // unparsable, or a scheme other than http / https (redirects too)
    DecodeError,      // a picture request whose body is not a picture
    Aborted,          // abort() or engine shut-down
};

std::string_view webResultName(WebResult result);

struct RequestOptions {
    /// Whole request, connect included. Zero or negative means the default: no request goes
    /// without a timeout.
    std::chrono::milliseconds timeout{10'000};
    std::chrono::milliseconds connectTimeout{5'000};
    /// Larger bodies (after content decoding) end the request as TooLarge.
    std::size_t maxBodyBytes = 4u << 20;
    /// Pictures whose header claims more pixels are refused before decoding.
    std::size_t maxPicturePixels = 2048u * 2048u;
    /// Redirects followed (http and https only); 0 reports the redirect response itself.
    int maxRedirects = 5;
    /// Extra request headers, "Name: value".
    std::vector<std::string> headers;
    /// When set the request is a POST of this body (WebRequest::post sets it).
    std::optional<std::string> postBody;
};

/// What a finished request holds.
struct WebResponse {
    WebResult result = WebResult::Pending;
    long status = 0;     // last HTTP status; 0 when no response came
    std::string body;    // kept on HTTP errors too (servers explain themselves there)
    std::string error;   // empty on success
    std::optional<Picture> picture;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
    struct Key {};  // only get() and getPicture() construct requests

public:
    /// Starts a GET of `url` now. Main thread only. Keep the pointer to read the result; a request
    /// whose pointer is dropped still runs and delivers to its onComplete callbacks.
    static std::shared_ptr<WebRequest> get(std::string url, RequestOptions options = {});
    /// As get(), and on success the body is decoded (on the worker) into picture().
    static std::shared_ptr<WebRequest> getPicture(std::string url, RequestOptions options = {});
    /// Starts a POST of `body` (sent as `contentType`) to `url` now; otherwise as get().
    static std::shared_ptr<WebRequest> post(std::string url, std::string body, std::string_view contentType,
                                            RequestOptions options = {});

    /// Delivers every request finished since the last call: marks it done, runs its callbacks and
    /// resumes the routines awaiting it, in finishing order. Main thread only; NetSystem calls it
    /// once a frame; tools and tests without a World call it themselves. Returns how many.
    static std::size_t pollCompleted();
    /// Blocks until no request is queued or transferring, or `timeout` passed (returns false).
    /// Delivers nothing: call pollCompleted() or run a frame afterwards. For tools and tests.
    static bool waitIdle(std::chrono::milliseconds timeout);
    /// Aborts every request, joins the worker threads and frees the transfer state. Undelivered
    /// results stay for pollCompleted(). Runs at exit anyway; a later get() starts new workers.
    static void shutdown();

    WebRequest(Key, std::string url, RequestOptions options, bool picture);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    /// Ends the transfer early; the request is then delivered as Aborted (unless it finished
    /// first). Any thread.
    void abort();

    bool isDone() const { return done_; }
    bool ok() const { return response_.result == WebResult::Success; }
    WebResult result() const { return response_.result; }
    /// Empty on success and while pending.
    const std::string& error() const { return response_.error; }
    long responseCode() const { return response_.status; }
    const std::string& text() const { return response_.body; }
    std::span<const std::uint8_t> bytes() const;
    /// The decoded picture of a successful getPicture(); null otherwise.
    const Picture* picture() const { return response_.picture ? &*response_.picture : nullptr; }
    const WebResponse& response() const { return response_; }

    const std::string& url() const { return url_; }
    /// The URL as logged: scheme, host, port and path; no credentials, query or fragment.
    const std::string& safeUrl() const { return safeUrl_; }

    /// Runs `callback` on the main thread when the request is delivered; at once if it already
    /// was. Callbacks run before awaiting routines resume.
    void onComplete(std::function<void(WebRequest&)> callback);

    /// `co_await *request` resumes with the request once delivered (at once if done).
    class Wait;
    Wait operator co_await();

private:
    friend class NetWorkers;
    static std::shared_ptr<WebRequest> start(std::string url, RequestOptions options, bool picture);
    void deliver();
    void addWaiter(Routine::Handle h) { waiters_.emplace_back(h); }

    const std::string url_;
    const RequestOptions options_;
    const bool wantPicture_;
    std::string safeUrl_;
    std::atomic<bool> abort_{false};
    WebResponse pending_;   // the worker's until the request is handed to the main thread
    WebResponse response_;  // the main thread's
    bool done_ = false;
    std::vector<std::function<void(WebRequest&)>> callbacks_;
    std::vector<RoutineWaker> waiters_;
};

class WebRequest::Wait {
public:
    explicit Wait(std::shared_ptr<WebRequest> request) : request_(std::move(request)) {}
    bool await_ready() const noexcept { return request_->isDone(); }
    void await_suspend(Routine::Handle h) const { request_->addWaiter(h); }
    WebRequest& await_resume() const noexcept { return *request_; }

protected:
    std::shared_ptr<WebRequest> request_;
};

/// `auto request = co_await WebRequest::get(url)`: keeps the request alive while waiting.
class WebRequestHandleWait : public WebRequest::Wait {
public:
    explicit WebRequestHandleWait(std::shared_ptr<WebRequest> request) : Wait(std::move(request)) {}
    std::shared_ptr<WebRequest> await_resume() const noexcept { return request_; }
};

inline WebRequestHandleWait operator co_await(std::shared_ptr<WebRequest> request) {
    return WebRequestHandleWait(std::move(request));
}

} // namespace engine

/*
 * Starts web requests and brings their results back to the main thread. start() checks the URL and
 * hands the request to NetWorkers; pollCompleted() later takes the finished ones and calls
 * deliver(), which moves pending_ into response_, runs the callbacks and wakes the waiting
 * routines. A refused URL takes the same path with its result already filled in, so callers handle
 * it like a failed transfer. pending_ must not be touched on the main thread between submit() and
 * deliver().
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/net/NetSystem.h"
#include "engine/net/NetWorkers.h"

namespace engine {
namespace {

struct ParsedUrl {
    bool ok = false;
    std::string scheme;
    std::string safe;  // scheme://host[:port]/path
};

// Empty when the URL lacks the part. libcurl allocates the text, so it is copied and then released
// with curl_free().
std::string urlPart(CURLU* u, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(u, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

// Flags of 0 make libcurl refuse a URL without a scheme, so `ok` stays false for it. `safe` is put
// together from chosen parts instead of cutting the URL, so user, password, query and fragment
// never enter it.
ParsedUrl parseUrl(const std::string& url) {
    ParsedUrl p;
    CURLU* u = curl_url();
    if (!u) return p;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        p.ok = true;
        p.scheme = urlPart(u, CURLUPART_SCHEME);
        p.safe = p.scheme + "://" + urlPart(u, CURLUPART_HOST);
        // libcurl reports a port only when the URL spells one out, so a default port is not added
        // to the text.
        if (std::string port = urlPart(u, CURLUPART_PORT); !port.empty()) p.safe += ":" + port;
        p.safe += urlPart(u, CURLUPART_PATH);
    }
    curl_url_cleanup(u);
    return p;
}

} // namespace

std::string_view webResultName(WebResult result) {
    switch (result) {
    case WebResult::Pending: return "pending";
    case WebResult::Success: return "success";
    case WebResult::ConnectionError: return "connection error";
    case WebResult::ProtocolError: return "protocol error";
    case WebResult::Timeout: return "timeout";
    case WebResult::TooLarge: return "too large";
    case WebResult::InvalidUrl: return "invalid URL";
    case WebResult::DecodeError: return "decode error";
    case WebResult::Aborted: return "aborted";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

WebRequest::WebRequest(Key, std::string url, RequestOptions options, bool picture)
    : url_(std::move(url)), options_(std::move(options)), wantPicture_(picture) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::get(std::string url, RequestOptions options) {
    return start(std::move(url), std::move(options), false);
}

std::shared_ptr<WebRequest> WebRequest::getPicture(std::string url, RequestOptions options) {
    return start(std::move(url), std::move(options), true);
}

std::shared_ptr<WebRequest> WebRequest::post(std::string url, std::string body, std::string_view contentType,
                                             RequestOptions options) {
    // Replaces a body already set in the options; the content type goes after the caller's own
    // headers.
    options.postBody = std::move(body);
    options.headers.push_back("Content-Type: " + std::string(contentType));
    return start(std::move(url), std::move(options), false);
}

std::shared_ptr<WebRequest> WebRequest::start(std::string url, RequestOptions options, bool picture) {
    NetWorkers& workers = NetWorkers::instance();
    if (World::exists()) World::current().system<NetSystem>();
    auto request = std::make_shared<WebRequest>(Key{}, std::move(url), std::move(options), picture);
    if (request->url_.empty()) {
        request->safeUrl_ = "(no URL)";
        request->pending_.result = WebResult::InvalidUrl;
        request->pending_.error = "no URL configured";
        // Not delivered here: done_ is still false on return, so the caller can add callbacks or
        // await before pollCompleted() reports the failure.
        workers.post(request);
        return request;
    }
    workers.initTransfers();  // before the URL parser, libcurl's first use
    ParsedUrl parsed = parseUrl(request->url_);
    // An ftp URL may parse well and still ends here, with its safe form kept for the log.
    if (!parsed.ok || (parsed.scheme != "http" && parsed.scheme != "https")) {
        request->safeUrl_ = parsed.ok ? parsed.safe : "(unparsable URL)";
        request->pending_.result = WebResult::InvalidUrl;
        request->pending_.error = parsed.ok ? "only http and https URLs are allowed, not " + parsed.scheme
                                            : "malformed URL";
        workers.post(request);
        return request;
    }
    // Must be set before submit(), after which a worker may be using the request.
    request->safeUrl_ = std::move(parsed.safe);
    workers.submit(request);
    return request;
}

std::size_t WebRequest::pollCompleted() {
    if (!NetWorkers::anyFinished()) return 0;
    std::vector<std::shared_ptr<WebRequest>> finished = NetWorkers::instance().takeFinished();
    // The vector shares ownership, so a request whose caller dropped its pointer lives through its
    // own delivery.
    for (const auto& request : finished) request->deliver();
    return finished.size();
}

bool WebRequest::waitIdle(std::chrono::milliseconds timeout) { return NetWorkers::instance().waitIdle(timeout); }

void WebRequest::shutdown() { NetWorkers::instance().stop(); }

void WebRequest::abort() {
    // The flag is set before the wake-up so that a woken worker finds it; repeated calls stop
    // here.
    if (abort_.exchange(true)) return;
    NetWorkers::instance().wakeTransfers();
}

// A view, not a copy: it is valid only while the request lives, and it is empty before delivery.
std::span<const std::uint8_t> WebRequest::bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(response_.body.data()), response_.body.size()};
}

void WebRequest::onComplete(std::function<void(WebRequest&)> callback) {
    if (done_)
        callback(*this);
    else
        callbacks_.push_back(std::move(callback));
}

WebRequest::Wait WebRequest::operator co_await() { return Wait(shared_from_this()); }

void WebRequest::deliver() {
    // The result and done_ come first, because callbacks and resumed routines read them.
    response_ = std::move(pending_);
    done_ = true;
    if (response_.result != WebResult::Success && response_.result != WebResult::Aborted)
        Debug::logWarning("web request failed (" + std::string(webResultName(response_.result)) + "): GET " +
                          safeUrl_ + ": " + response_.error);
    // Swapped out so that the loop is undisturbed: a callback added meanwhile sees done_ and runs
    // at once. Their captures are released at the end of this call, even one that holds the
    // request itself.
    std::vector<std::function<void(WebRequest&)>> callbacks;
    callbacks.swap(callbacks_);
    for (auto& callback : callbacks) {
        // One throwing callback must not keep the others, or the waiting routines, from running.
        try {
            callback(*this);
        } catch (const std::exception& e) {
            Debug::logError("web request callback for " + safeUrl_ + " threw: " + e.what());
        }
    }
    std::vector<RoutineWaker> waiters;
    waiters.swap(waiters_);
    for (const RoutineWaker& w : waiters) w.wake();
}

} // namespace engine

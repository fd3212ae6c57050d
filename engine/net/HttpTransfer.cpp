/*
 * Runs one HTTP request at a time on a pair of libcurl handles: an easy handle holding the request
 * and a multi handle driving it. run() sets the options afresh, then alternates between moving
 * data and short waits, checking two flags in between. Body bytes pass through writeBody(), which
 * caps their number. At the end the abort, the overflow mark, libcurl's code and the HTTP status
 * are tested in that order to choose one WebResult.
 */
#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>

namespace engine {
namespace {

constexpr int kPollSliceMs = 50;  // longest a transfer goes without looking at its abort flags

// Points at the response's own body, so it is valid only within the run() call that made it.
struct Sink {
    std::string* body;
    std::size_t limit;
    bool overflow = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const size_t n = size * count;
    // The chunk is refused whole, not cut to fit: with a limit of 1000 and 900 bytes held, 200
    // more set the mark and the body stays at 900. Filling the limit exactly is allowed.
    if (sink.body->size() + n > sink.limit) {
        sink.overflow = true;
        return 0;  // makes libcurl stop with a write error
    }
    sink.body->append(data, n);
    return n;
}

// Codes not listed, such as a failed name lookup, count as ConnectionError. CURLE_OK would land
// there too, so run() rules it out before calling.
WebResult classify(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return WebResult::Timeout;
    case CURLE_FILESIZE_EXCEEDED: return WebResult::TooLarge;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return WebResult::InvalidUrl;
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING: return WebResult::ProtocolError;
    case CURLE_ABORTED_BY_CALLBACK: return WebResult::Aborted;
    default: return WebResult::ConnectionError;
    }
}

// Zero or negative values take the fallback, because libcurl would read a total timeout of 0 as no
// limit.
long toMs(std::chrono::milliseconds v, std::chrono::milliseconds fallback) {
    return static_cast<long>((v.count() > 0 ? v : fallback).count());
}

} // namespace

HttpTransfer::HttpTransfer() : multi_(curl_multi_init()), easy_(curl_easy_init()) {}

HttpTransfer::~HttpTransfer() {
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpTransfer::wake() {
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

WebResponse HttpTransfer::run(const std::string& url, const RequestOptions& options,
                              const std::atomic<bool>& abort, const std::atomic<bool>& stop) {
    WebResponse out;
    auto* multi = static_cast<CURLM*>(multi_);
    auto* easy = static_cast<CURL*>(easy_);
    if (!multi || !easy) {
        out.result = WebResult::ConnectionError;
        out.error = "could not set up the HTTP client";
        return out;
    }
    const RequestOptions defaults;
    // Clears the previous request's options, so its POST body cannot carry over into this one,
    // while open connections stay available for reuse.
    curl_easy_reset(easy);
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink{&out.body, options.maxBodyBytes};
    curl_slist* headers = nullptr;
    for (const std::string& h : options.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for timeouts, since those act on the whole process and
    // transfers run on several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMs(options.timeout, defaults.timeout));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toMs(options.connectTimeout, defaults.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects > 0 ? options.maxRedirects : 0));
    // Ends the transfer early when the server announces a larger size. writeBody() still has to
    // count, as the length may be missing or describe compressed data.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "ragfall/" RAGFALL_VERSION);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (options.postBody) {
        // The body outlives the transfer (the options are the request's), so libcurl need not copy it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, options.postBody->data());
        // Without an explicit size libcurl would measure the body only up to its first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.postBody->size()));
    }

    bool aborted = false;
    CURLcode code = CURLE_FAILED_INIT;  // stays so unless the transfer reports its end
    if (curl_multi_add_handle(multi, easy) == CURLM_OK) {
        int running = 1;
        while (running) {
            // Tested before the first step as well, so a request aborted while still queued never
            // contacts the server.
            if (abort.load() || stop.load()) {
                aborted = true;
                break;
            }
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            if (running) curl_multi_poll(multi, nullptr, 0, kPollSliceMs, nullptr);
        }
        // The result must be read before the handle is removed, because removal discards its
        // messages. Removal in turn lets the next run() add the handle again.
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) code = msg->data.result;
        curl_multi_remove_handle(multi, easy);
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &out.status);
    // The error buffer must not outlive this call: detach it before the handle is reused.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);

    // A refused chunk also makes libcurl report a write error, which classify() would turn into
    // ConnectionError, so overflow must be tested before the code.
    if (aborted) {
        out.result = WebResult::Aborted;
        out.error = "request aborted";
    } else if (sink.overflow) {
        out.result = WebResult::TooLarge;
        out.error = "response body exceeds " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        out.result = classify(code);
        out.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (out.status >= 400) {
        out.result = WebResult::ProtocolError;
        out.error = "HTTP " + std::to_string(out.status);
    } else {
        out.result = WebResult::Success;
    }
    // A 404 keeps its body for the caller, while a timeout halfway through drops the partial data.
    if (out.result != WebResult::Success && out.result != WebResult::ProtocolError) out.body.clear();
    return out;
}

} // namespace engine

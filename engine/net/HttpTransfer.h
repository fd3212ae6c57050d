#pragma once
// One worker thread's libcurl state: runs a single GET at a time to its end, polling in short
// slices so that an abort or shut-down ends it quickly. Reused across requests (keeps the
// connection cache warm for icon batches from one host).
#include <atomic>
#include <string>

#include "engine/net/WebRequest.h"

namespace engine {

class HttpTransfer {
public:
    HttpTransfer();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// Performs the GET (a POST when the options carry a body); `stop` (and `abort`) set during the transfer end it as Aborted.
    /// Fills result, status, body and error; pictures are not decoded here.
    WebResponse run(const std::string& url, const RequestOptions& options, const std::atomic<bool>& abort,
                    const std::atomic<bool>& stop);
    /// Cuts the current wait short so that run() sees its flags now. Any thread.
    void wake();

private:
    void* multi_ = nullptr;  // CURLM*
    void* easy_ = nullptr;   // CURL*
};

} // namespace engine

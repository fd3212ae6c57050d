// libcurl is opened on the first web request instead of at process start: linked normally it
// brings in some thirty shared libraries (TLS, GSSAPI, LDAP, ...) that cost a one-shot run about
// 9 ms before its first frame. The engine's calls keep libcurl's own names; the definitions here
// forward each one to the library, opened once with dlopen.
#define CURL_DISABLE_TYPECHECK  // the checking macros would rename the definitions below
#include <curl/curl.h>

#include <dlfcn.h>

#include <cstdarg>

#include "engine/log/Debug.h"

namespace {

struct CurlLibrary {
    void* handle = nullptr;

    template <class F>
    F get(const char* name) const {
        return handle ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
    }

    CurlLibrary() {
        handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) engine::Debug::logError(std::string("libcurl could not be opened: ") + dlerror());
    }
};

const CurlLibrary& library() {
    static const CurlLibrary lib;  // thread-safe once: workers and the main thread may race here
    return lib;
}

/// The library's function `name`, looked up once; null when libcurl is missing.
#define CURL_FORWARD(name) static const auto fn = library().get<decltype(&::name)>(#name)

} // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    CURL_FORWARD(curl_global_init);
    return fn ? fn(flags) : CURLE_FAILED_INIT;
}

void curl_global_cleanup(void) {
    CURL_FORWARD(curl_global_cleanup);
    if (fn) fn();
}

CURL* curl_easy_init(void) {
    CURL_FORWARD(curl_easy_init);
    return fn ? fn() : nullptr;
}

void curl_easy_cleanup(CURL* curl) {
    CURL_FORWARD(curl_easy_cleanup);
    if (fn && curl) fn(curl);
}

void curl_easy_reset(CURL* curl) {
    CURL_FORWARD(curl_easy_reset);
    if (fn && curl) fn(curl);
}

// libcurl reads the one argument by the option's type range; forward it with that same type.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    CURL_FORWARD(curl_easy_setopt);
    if (!fn || !curl) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode code;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        code = fn(curl, option, va_arg(args, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        code = fn(curl, option, va_arg(args, curl_off_t));
    else
        code = fn(curl, option, va_arg(args, void*));
    va_end(args);
    return code;
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    CURL_FORWARD(curl_easy_getinfo);
    if (!fn || !curl) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    CURLcode code = fn(curl, info, va_arg(args, void*));
    va_end(args);
    return code;
}

const char* curl_easy_strerror(CURLcode code) {
    CURL_FORWARD(curl_easy_strerror);
    return fn ? fn(code) : "libcurl is not available";
}

void curl_free(void* p) {
    CURL_FORWARD(curl_free);
    if (fn) fn(p);
}

CURLM* curl_multi_init(void) {
    CURL_FORWARD(curl_multi_init);
    return fn ? fn() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    CURL_FORWARD(curl_multi_cleanup);
    return fn && multi ? fn(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
    CURL_FORWARD(curl_multi_add_handle);
    return fn && multi ? fn(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
    CURL_FORWARD(curl_multi_remove_handle);
    return fn && multi ? fn(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    CURL_FORWARD(curl_multi_perform);
    return fn && multi ? fn(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd extra[], unsigned int count, int timeoutMs, int* ret) {
    CURL_FORWARD(curl_multi_poll);
    return fn && multi ? fn(multi, extra, count, timeoutMs, ret) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
    CURL_FORWARD(curl_multi_wakeup);
    return fn && multi ? fn(multi) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    CURL_FORWARD(curl_multi_info_read);
    return fn && multi ? fn(multi, left) : nullptr;
}

struct curl_slist* curl_slist_append(struct curl_slist* list, const char* text) {
    CURL_FORWARD(curl_slist_append);
    return fn ? fn(list, text) : list;
}

void curl_slist_free_all(struct curl_slist* list) {
    CURL_FORWARD(curl_slist_free_all);
    if (fn) fn(list);
}

CURLU* curl_url(void) {
    CURL_FORWARD(curl_url);
    return fn ? fn() : nullptr;
}

void curl_url_cleanup(CURLU* url) {
    CURL_FORWARD(curl_url_cleanup);
    if (fn && url) fn(url);
}

CURLUcode curl_url_get(CURLU* url, CURLUPart what, char** part, unsigned int flags) {
    CURL_FORWARD(curl_url_get);
    return fn && url ? fn(url, what, part, flags) : CURLUE_BAD_HANDLE;
}

CURLUcode curl_url_set(CURLU* url, CURLUPart what, const char* part, unsigned int flags) {
    CURL_FORWARD(curl_url_set);
    return fn && url ? fn(url, what, part, flags) : CURLUE_BAD_HANDLE;
}

} // extern "C"

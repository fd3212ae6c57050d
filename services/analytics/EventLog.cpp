/*
 * Turns an event into one JSON line stamped with the current UTC time and appends it to a file
 * held open for the object's whole life. The constructor either opens that file or leaves the
 * handle null with a reason in problem_, and append and the destructor test the handle before
 * using it. Building the line touches no file, so the same text can also be sent elsewhere.
 */
#include "services/analytics/EventLog.h"

#include <chrono>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"

namespace services {
namespace {

std::string utcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // The remainder drops whole seconds: 1700000000123 ms leaves 123, printed as ".123".
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}

} // namespace

EventLog::EventLog(std::filesystem::path file) : path_(std::move(file)) {
    if (path_.empty()) {
        problem_ = "no events file";
        return;
    }
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) {
        problem_ = "cannot open " + path_.string() + " for appending";
        engine::Debug::logError("analytics: " + problem_ + "; events are not recorded");
    }
}

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

std::string EventLog::line(std::string_view source, std::string_view name, const EventParams& params) {
    nlohmann::ordered_json j;
    j["time"] = utcNow();
    j["source"] = source;
    j["name"] = name;
    j["params"] = nlohmann::ordered_json::object();
    // Assignment by key means that a repeated parameter keeps its last value.
    for (const auto& [k, v] : params) j["params"][k] = v;
    // Names come from code, values may come from content or the network: never let bad UTF-8 stop the record.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool EventLog::append(const std::string& text) {
    if (!file_) return false;
    // The flush counts as part of the write, since fwrite may only fill the buffer and a full disk
    // can first show up here.
    const bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fputc('\n', file_) != EOF &&
                    std::fflush(file_) == 0;
    if (!ok && !writeFailed_) engine::Debug::logError("analytics: writing " + path_.string() + " failed (disk full?)");
    // A success clears the flag, so a later run of failures is logged once again.
    writeFailed_ = !ok;
    return ok;
}

} // namespace services

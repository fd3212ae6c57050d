#pragma once
// The file record of every analytics and attribution event: one JSON object per line,
// {"time": UTC ISO 8601, "source": "analytics" | "attribution", "name": ..., "params": {...}},
// appended and flushed at once so that a crash or a dead collector loses nothing already logged.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "services/analytics/EventService.h"

namespace services {

class EventLog {
public:
    /// Opens (creating) the file for appending; an empty path keeps events in no file.
    explicit EventLog(std::filesystem::path file);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    /// Whether events reach the file.
    bool usable() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    /// Why the file cannot be used (empty when it can).
    const std::string& problem() const { return problem_; }

    /// The event as its JSON line (no newline).
    static std::string line(std::string_view source, std::string_view name, const EventParams& params);
    /// Appends the line; false (logged once) when the write fails.
    bool append(const std::string& line);

    static constexpr const char* kFileName = "events.jsonl";

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::string problem_;
    bool writeFailed_ = false;
};

} // namespace services

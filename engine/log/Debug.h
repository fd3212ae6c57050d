#pragma once
// Engine log: info and error lines to stderr and, once a data folder is known, to its log file.
// Tests capture lines with LogCapture; the game's diagnostic lines are part of its behaviour.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    /// Appends every line to this file as well (the data folder's log). Empty path closes it.
    static void setLogFile(const std::string& path);
    /// Silences stderr (headless tools that print JSON on stdout keep stderr for errors only).
    static void setEchoInfo(bool echo);
    /// Stops (or restarts) echoing any line to stderr; the log file and captures still get them.
    /// Tools that report the lines themselves keep stderr itself open for crash reports.
    static void setEcho(bool echo);
};

/// Collects every log line written while it lives (on any thread); nests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    std::vector<std::string> errors() const;
    void clear();

private:
    friend class Debug;
    void push(LogLevel level, std::string_view text);
    std::vector<LogLine> lines_;
};

} // namespace engine

#include "engine/log/Debug.h"

#include <algorithm>
#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

struct Sink {
    std::mutex mutex;
    int file = -1;
    bool echoInfo = true;
    bool echo = true;
    std::vector<LogCapture*> captures;
    /// The line being written, kept to save an allocation per line.
    std::string line;
};

Sink& sink() {
    static Sink s;
    return s;
}

std::string_view prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
    }
}

/// The whole line in one write(2) when the descriptor takes it (a pipe takes up to 4 KiB whole,
/// a file all of it); what a short write leaves follows at once.
void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nowhere to report a failing log; the line is dropped, not retried
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace

void Debug::log(std::string_view text) { write(LogLevel::Info, text); }
void Debug::logWarning(std::string_view text) { write(LogLevel::Warning, text); }
void Debug::logError(std::string_view text) { write(LogLevel::Error, text); }

void Debug::write(LogLevel level, std::string_view text) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures) c->push(level, text);
    const bool toStderr = s.echo && (level != LogLevel::Info || s.echoInfo);
    if (!toStderr && s.file < 0) return;
    // Formatted once for both; each gets the line whole and at once, in the order written.
    s.line.assign(prefix(level)).append(text).push_back('\n');
    if (toStderr) writeAll(STDERR_FILENO, s.line);
    if (s.file >= 0) writeAll(s.file, s.line);
}

void Debug::setLogFile(const std::string& path) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.file >= 0) ::close(s.file);
    s.file = path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
}

void Debug::setEchoInfo(bool echo) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.echoInfo = echo;
}

void Debug::setEcho(bool echo) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

LogCapture::LogCapture() {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

void LogCapture::push(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(sink().mutex);
    return lines_;
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

int LogCapture::count(std::string_view fragment) const {
    std::lock_guard lock(sink().mutex);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

std::vector<std::string> LogCapture::errors() const {
    std::lock_guard lock(sink().mutex);
    std::vector<std::string> out;
    for (const LogLine& l : lines_)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

void LogCapture::clear() {
    std::lock_guard lock(sink().mutex);
    lines_.clear();
}

} // namespace engine

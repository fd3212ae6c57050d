#include "engine/log/Debug.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct Sink {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool echoInfo = true;
    bool echo = true;
    std::vector<LogCapture*> captures;
};

Sink& sink() {
    static Sink s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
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
    if (s.echo && (level != LogLevel::Info || s.echoInfo))
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
    }
}

void Debug::setLogFile(const std::string& path) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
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

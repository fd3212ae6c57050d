#pragma once
// Clips made in the test (a plain tone of a known length), and scoped environment variables and
// temporary folders for the driver tests.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"

namespace audiotest {

/// A 440 Hz stereo tone of exactly `seconds` (whole frames), at `amplitude` of full scale.
inline std::shared_ptr<engine::AudioClip> tone(double seconds, double amplitude = 0.5) {
    const int frames = static_cast<int>(std::lround(seconds * engine::AudioClip::kSampleRate));
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        auto s = static_cast<std::int16_t>(
            std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * 440 * i / engine::AudioClip::kSampleRate)));
        pcm[2 * static_cast<std::size_t>(i)] = pcm[2 * static_cast<std::size_t>(i) + 1] = s;
    }
    return std::make_shared<engine::AudioClip>("tone", std::move(pcm));
}

/// Sets (or, with nullopt, removes) an environment variable and puts it back on destruction.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    explicit TempDir(const std::string& label)
        : path_(std::filesystem::temp_directory_path() /
                ("ragfall-audio-" + label + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace audiotest

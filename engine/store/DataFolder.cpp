/*
 * Works out where the game's files live and creates that folder on demand. The folder is resolved
 * afresh on each call, so a changed environment or override takes effect at once; the override is
 * the one piece of state kept. The file getters create the folder first and then build the path.
 */
#include "engine/store/DataFolder.h"

#include "engine/log/Debug.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

// A function-local static is built on first use, so even a call during another file's static
// initialisation finds it ready.
std::optional<std::filesystem::path>& overridden() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

/// An environment variable usable as a base folder: set, non-empty and absolute.
std::optional<std::filesystem::path> absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> homeFolder() {
    if (auto home = absoluteEnv("HOME")) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives result 0 with `found` null, so both are tested. `pw_dir`
    // points into `buffer`, hence the copy into a path before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

// The result of ensure() is dropped: the caller gets the path even when the folder could not be
// created.
std::filesystem::path fileInFolder(const char* name) {
    DataFolder::ensure();
    return DataFolder::path() / name;
}

} // namespace

std::filesystem::path DataFolder::path() {
    if (overridden()) return *overridden();
    if (auto data = absoluteEnv("XDG_DATA_HOME")) return *data / "ragfall";
    if (auto home = homeFolder()) return *home / ".local" / "share" / "ragfall";
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec) / "ragfall-data";
    Debug::logWarning(fmt::format("data folder: no home folder is known; using {}", here.string()));
    return here;
}

void DataFolder::set(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    // Normalising is purely textual: `/tmp/a/../b` becomes `/tmp/b` without following symlinks.
    overridden() = (ec ? folder : absolute).lexically_normal();
}

void DataFolder::reset() { overridden().reset(); }

bool DataFolder::ensure() {
    const std::filesystem::path folder = path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories() also returns false for a folder that already exists, so success is
    // judged by the error code and is_directory().
    if (!ec && std::filesystem::is_directory(folder, ec)) return true;
    Debug::logError(fmt::format("data folder: cannot create {} ({})", folder.string(),
                                ec ? ec.message() : "a file of that name is in the way"));
    return false;
}

std::filesystem::path DataFolder::settingsFile() { return fileInFolder("settings.sqlite"); }

std::filesystem::path DataFolder::logFile() { return fileInFolder("ragfall.log"); }

} // namespace engine

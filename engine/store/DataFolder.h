#pragma once
// Where the game keeps its files: `$XDG_DATA_HOME/ragfall`, else `$HOME/.local/share/ragfall`,
// unless the app set another folder (`--data-dir`). The folder is created when a file path is asked for.
#include <filesystem>

namespace engine {

class DataFolder {
public:
    /// The folder, resolved from the override or the environment; not created.
    static std::filesystem::path path();
    /// Uses `folder` from now on (made absolute, so a later change of directory does not move it).
    static void set(const std::filesystem::path& folder);
    /// Back to the environment's folder (tests).
    static void reset();

    /// Creates the folder and its parents if missing; false (with an error line) when it cannot.
    static bool ensure();
    /// `settings.sqlite` in the folder, which is created if missing.
    static std::filesystem::path settingsFile();
    /// `ragfall.log` in the folder, which is created if missing.
    static std::filesystem::path logFile();
};

} // namespace engine

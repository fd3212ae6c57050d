/*
 * Chooses a font file per weight on each resolve call, trying the configured path before the
 * system folder. The choices sit in one process-wide object, so a change affects later calls only
 * and leaves paths already handed out as they were.
 */
#include "engine/render/FontFiles.h"

#include <filesystem>

#include "engine/log/Debug.h"

namespace engine {
namespace {

constexpr const char* kSystemDirectory = "/usr/share/fonts/truetype/dejavu";

struct Settings {
    std::string regular, bold;
    std::string systemDirectory = kSystemDirectory;
};

Settings& settings() {
    static Settings s;
    return s;
}

bool readable(const std::string& path) {
    // With an error_code, a path that cannot be examined answers false instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

void FontFiles::configure(std::string regular, std::string bold) {
    settings().regular = std::move(regular);
    settings().bold = std::move(bold);
}

void FontFiles::setSystemDirectory(std::string directory) { settings().systemDirectory = std::move(directory); }

const std::string& FontFiles::systemDirectory() { return settings().systemDirectory; }

void FontFiles::reset() { settings() = Settings{}; }

std::string FontFiles::resolve(bool bold) {
    const Settings& s = settings();
    const std::string& preferred = bold ? s.bold : s.regular;
    std::string system = s.systemDirectory + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    if (readable(preferred)) return preferred;
    // An empty preference is the normal default, so only a configured file that failed earns a
    // warning.
    if (!preferred.empty())
        Debug::logWarning("font file " + preferred + " cannot be read; using " + system);
    if (readable(system)) return system;
    Debug::logError("no font: " + system + " is missing (install fonts-dejavu-core or configure a font file); " +
                    "text will not be drawn");
    return {};
}

} // namespace engine

/*
 * Finds the content folder on first use and keeps it in one static string that setRoot can
 * replace.
 */
#include "engine/core/Content.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

std::string& rootSlot() {
    static std::string r;
    return r;
}

std::string discover() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("RAGFALL_CONTENT"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // For /opt/game/bin/app this tries /opt/game/bin, /opt/game, then /opt.
    if (!ec)
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (fs::is_directory(dir / "content" / "templates", ec)) return (dir / "content").string();
    return std::string(RAGFALL_SOURCE_DIR) + "/content";
}

} // namespace

const std::string& Content::root() {
    // Empty means not yet looked up, so setRoot("") makes the next call search again.
    if (rootSlot().empty()) rootSlot() = discover();
    return rootSlot();
}

void Content::setRoot(std::string path) { rootSlot() = std::move(path); }

std::string Content::path(const std::string& relative) { return root() + "/" + relative; }

} // namespace engine

// Linked into every test program: before main, HOME and XDG_DATA_HOME move to a scratch folder
// in the build tree, and SDL gets its dummy drivers unless the caller chose others. Child
// processes (the game binary, the content checker) inherit all of it.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool useScratchHome() {
    const std::string home = RAGFALL_TEST_HOME;
    std::error_code ec;
    std::filesystem::create_directories(home + "/data", ec);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}

[[maybe_unused]] const bool kScratchHome = useScratchHome();

} // namespace

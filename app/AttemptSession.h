#pragma once
// A headless attempt scene in a world of its own, set up as the game binary sets up a run (seeded
// random numbers, a settings store in memory or in a file, the game's template readers, the level
// table, no sound device unless SDL_AUDIODRIVER names one), for the content checker, tests and
// benchmarks. One session at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
class Template;
class World;
}

class AttemptSession {
public:
    struct Options {
        int map = 0;
        std::uint64_t seed = 1;
        float frameDt = 1.0f / 60.0f;
        /// Size of the surface drawn into once drawing starts.
        int width = 1280, height = 720;
        /// Level templates to play instead of the shipped ones; map k is then levels[k].
        std::vector<std::shared_ptr<engine::Template>> levels;
        /// The vehicle ridden (a content/vehicles.json name); empty plays on foot.
        std::string vehicle;
        /// The session will never draw (startDrawing refuses): work that only feeds drawing is
        /// skipped, as in a headless run of the game without a screenshot.
        bool neverDrawn = false;
        /// The SQLite file the settings live in, as the game keeps them (every save then writes
        /// to it); empty keeps them in memory. The caller owns the file and its folder.
        std::filesystem::path storeFile;
    };

    explicit AttemptSession(const Options& options);
    ~AttemptSession();
    AttemptSession(const AttemptSession&) = delete;
    AttemptSession& operator=(const AttemptSession&) = delete;

    /// False when the attempt scene could not be opened (the log says why).
    bool ok() const { return ok_; }
    engine::World& world() { return *world_; }
    /// One frame of the options' frame time.
    void frame();
    /// Draws the frames from now on into a software surface (headless sessions draw nothing
    /// until then). False and a log line when no surface can be made, or when the session was
    /// opened never to draw.
    bool startDrawing();
    /// Writes the last frame drawn; false and a log line when nothing was drawn.
    bool screenshot(const std::string& path);
    /// Draws `frames` more frames and writes the last: the scene as a player would see it now.
    bool screenshotAfter(int frames, const std::string& path);

    static constexpr const char* kScene = "TEST";

private:
    Options options_;
    std::unique_ptr<engine::SettingsStore> store_;
    std::unique_ptr<engine::World> world_;
    bool ok_ = false;
};

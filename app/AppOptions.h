#pragma once
// Command-line options of the `ragfall` binary.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/WindowPresentation.h"

struct AppOptions {
    bool headless = false;
    /// Frames to run; headless runs default to 600 (ten seconds of virtual time).
    std::optional<long> frames;
    float frameDt = 1.0f / 60.0f;
    /// Headless frames paced to the wall clock (for recording a run's sound through SDL's disk driver).
    bool realtime = false;
    std::string script;
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    bool dev = false;
    std::string screenshot;
    std::string scene;
    int width = 1280;
    int height = 720;
    /// How a window shows its frames (--renderer auto|gpu|software).
    engine::WindowPresentation presentation = engine::WindowPresentation::Auto;
    /// Autoplay (--map): attempts on that map's attempt scene, one JSON line each on stdout.
    std::optional<int> map;
    int pose = 0;
    /// Autoplay rides this vehicle (--vehicle NAME|INDEX); empty plays on foot.
    std::string vehicle;
    /// Autoplay dresses the body as this character (--character NAME|INDEX); empty keeps the saved one.
    std::string character;
    float charge = 1;
    int attempts = 1;
    /// Ad network: "local" (default), "off" or "scripted".
    std::string ads;
    std::optional<double> adFill, adDelay, adSeconds;
    /// Override the content's remote-configuration and event-collector URLs.
    std::string remoteConfigUrl, collectorUrl;
    /// Overrides the content's level-table URL.
    std::string levelTableUrl;
};

/// Parses argv. Returns the process exit code to use when the program should stop now (--help,
/// --version, bad flags), std::nullopt to run.
std::optional<int> parseAppOptions(int argc, char** argv, AppOptions& out);

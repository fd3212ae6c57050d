/*
 * Maps the command line onto an AppOptions with CLI11. Options whose default lives in the struct
 * are bound straight to its fields, so an absent flag leaves what the caller put there. Where "not
 * given" must differ from every value, the option parses into a local, and the option handle
 * decides after parsing whether the field is filled. Range and dependency checks run inside the
 * parse, so the code after it works on accepted values.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include "app/CliChecks.h"

std::optional<int> parseAppOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Ragfall: throw a ragdoll down a level and score every impact."};
    cli.footer("Keys: hold Space to charge and release to throw, R resets the attempt, Esc pauses. "
               "--dev adds E (show the summary card).");
    cli.set_version_flag("--version", std::string("ragfall ") + RAGFALL_VERSION);
    cli.add_flag("--headless", out.headless, "Run without a window on a virtual clock, as fast as the CPU allows");
    // Zero never reaches out.frames: it is the unset value of the local, the check rejects it on
    // the command line, and the copy below happens only when the option was given.
    long frames = 0;
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--frame-dt", out.frameDt, "Seconds of virtual time per headless frame (default 1/60)")
        ->check(finiteIn(0.0001f, 1.0f / 3.0f));
    cli.add_flag("--realtime", out.realtime,
                 "Headless: pace frames to the wall clock, so a recording (SDL_AUDIODRIVER=disk) sounds as played");
    cli.add_option("--script", out.script, "JSON file of timed input events")->check(CLI::ExistingFile);
    cli.add_option("--data-dir", out.dataDir, "Folder for the settings store and the log");
    std::uint64_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the game's random numbers")->check(wholeNumber());
    cli.add_flag("--dev", out.dev, "Development mode: debug key shortcuts on");
    cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file");
    cli.add_option("--scene", out.scene, "Scene to open (default: the game's first scene)");
    cli.add_option("--width", out.width, "Output width in pixels")->check(CLI::Range(320, 7680));
    cli.add_option("--height", out.height, "Output height in pixels")->check(CLI::Range(240, 4320));
    std::string renderer = "auto";
    cli.add_option("--renderer", renderer,
                   "How a window shows its frames: gpu (the accelerated renderer), software (the window's own "
                   "surface, no OpenGL) or auto (gpu unless that is software OpenGL; the default)")
        ->check(CLI::IsMember({"auto", "gpu", "software"}));
    // Map 0 is a real map, so the value alone cannot tell whether autoplay was asked for; mapOpt
    // tells.
    int map = 0;
    auto* mapOpt = cli.add_option("--map", map, "Autoplay: play attempts on this map headless, one JSON line each on stdout")
                       ->check(CLI::NonNegativeNumber);
    // needs(mapOpt) makes the option an error without --map: "--map 0 --pose 2" parses, "--pose 2"
    // alone does not. The other autoplay options follow the same rule.
    cli.add_option("--pose", out.pose, "Autoplay: launch pose (0-based)")->check(CLI::NonNegativeNumber)->needs(mapOpt);
    cli.add_option("--vehicle", out.vehicle, "Autoplay: ride this vehicle (name or 0-based index)")->needs(mapOpt);
    cli.add_option("--character", out.character,
                   "Autoplay: dress the body as this character (key, e.g. SoldierMan, or 0-based skin number)")
        ->needs(mapOpt);
    cli.add_option("--charge", out.charge, "Autoplay: power bar fill at release, 0..1")->check(finiteIn(0.0f, 1.0f))->needs(mapOpt);
    cli.add_option("--attempts", out.attempts, "Autoplay: attempts to play (retrying between them)")
        ->check(CLI::PositiveNumber)->needs(mapOpt);
    cli.add_option("--ads", out.ads, "Ad network: local (house ads; headless ones fill at once and close themselves), "
                                     "scripted (fills and closes at once) or off")
        ->check(CLI::IsMember({"off", "local", "scripted"}));
    // Zero is a legal setting for all three, so they go through locals too: "--ad-fill 0" stores 0
    // in out.adFill, while leaving the option out keeps it empty.
    double fill = 0, delay = 0, adSeconds = 0;
    auto* fillOpt = cli.add_option("--ad-fill", fill, "Share of ad loads that fill, 0..1")->check(CLI::Range(0.0, 1.0));
    auto* delayOpt = cli.add_option("--ad-delay", delay, "Seconds an ad takes to load")->check(CLI::Range(0.0, 600.0));
    auto* secondsOpt = cli.add_option("--ad-seconds", adSeconds, "Seconds a full-screen ad stays before it can close")
                           ->check(CLI::Range(0.0, 600.0));
    cli.add_option("--remote-config", out.remoteConfigUrl, "URL of the remote configuration (JSON object)");
    cli.add_option("--level-table", out.levelTableUrl, "URL of the level table (JSON); the built-in copy when it fails");
    cli.add_option("--collector", out.collectorUrl, "URL that receives analytics events in batches (HTTP POST)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version arrive here as exceptions too. exit() prints the help, version or
        // error text and returns the process code, zero for those two.
        return cli.exit(e);
    }
    out.presentation = engine::parseWindowPresentation(renderer).value_or(engine::WindowPresentation::Auto);
    // An option handle converts to true when the option appeared on the command line, whatever its
    // value.
    if (*framesOpt) out.frames = frames;
    if (*seedOpt) out.seed = seed;
    if (*fillOpt) out.adFill = fill;
    if (*delayOpt) out.adDelay = delay;
    if (*secondsOpt) out.adSeconds = adSeconds;
    // Autoplay implies a headless run and picks the attempt scene, unless --scene named one:
    // "--map 3" gives map 3, headless and scene TEST.
    if (*mapOpt) {
        out.map = map;
        out.headless = true;
        if (out.scene.empty()) out.scene = "TEST";
    }
    return std::nullopt;
}

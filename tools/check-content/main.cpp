// ragfall-check-content: launches every pose on every level at several charges and rides the
// vehicles named by --vehicles there, headless, and fails (exit 1) on a body that never rests, leaves its level or goes
// non-finite.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/CliChecks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/log/Debug.h"
#include "game/GameComponents.h"
#include "game/vehicles/VehicleList.h"
#include "tools/check-content/ContentChecker.h"

namespace {

/// Why files cannot be written in `folder` (made if missing), or "".
std::string writableFolder(const std::string& folder) {
    // The error_code overloads report failure as a value instead of throwing. A folder that
    // already exists is not an error here, so success says nothing yet about whether it can be
    // written to.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return ec.message();
    // Creating a real file settles the question for an existing folder that is read-only, which
    // create_directories accepts.
    const std::filesystem::path probe = std::filesystem::path(folder) / ".ragfall-check-content-probe";
    std::FILE* f = std::fopen(probe.c_str(), "w");
    // errno must be read straight after fopen, before another call can change it.
    if (!f) return std::strerror(errno);
    std::fclose(f);
    // The result of the removal is ignored: by now the folder has proved writable, and that is the
    // answer asked for.
    std::filesystem::remove(probe, ec);
    return {};
}

} // namespace

// Settings are checked first, then levels are loaded, then the runs are made and reported one by
// one. Exit codes: 0 when no run failed, 1 for a failed run or a level file that does not load, 2
// for an unknown vehicle or an unwritable screenshot folder; bad arguments end with CLI11's own
// code.
int main(int argc, char** argv) {
    CLI::App cli{"Launches every pose (and rides the named vehicles) on every level headless and checks that each body "
                 "comes to rest inside its level."};
    CheckOptions options;
    std::vector<std::string> levelFiles;
    bool verbose = false;
    cli.add_option("--level", levelFiles, "Check this level template file instead of the shipped levels (repeatable)")
        ->check(CLI::ExistingFile);
    // Values given here replace the default four, so "--charges 0.3,0.9" launches each pose twice
    // per level.
    cli.add_option("--charges", options.charges, "Power bar fills to launch at")->delimiter(',')->check(finiteIn(0.0f, 1.0f));
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers")->check(wholeNumber());
    cli.add_option("--rest-limit", options.restLimit, "Game seconds a body may take to come to rest")
        ->check(finiteIn(0.001f, 3600.0f));
    cli.add_option("--screenshots", options.screenshotDir, "Write each level's overview and each run's last frame here");
    std::vector<std::string> vehicles;
    cli.add_option("--vehicles", vehicles, "Vehicles to ride on every level (\"all\" for every one; default none)")
        ->delimiter(',');
    cli.add_flag("--verbose", verbose, "Show the game's log lines (otherwise only those of failed runs)");
    // Returns from main on a parse error and also after printing --help.
    CLI11_PARSE(cli, argc, argv);
    // "all" is expanded only when it is the sole entry; in "all,x" it is looked up as a vehicle
    // name like the rest.
    if (vehicles == std::vector<std::string>{"all"}) vehicles = VehicleList::names();
    for (const std::string& v : vehicles)
        if (!VehicleList::resolve(v) || *VehicleList::resolve(v) != v) {
            std::fprintf(stderr, "ragfall-check-content: --vehicles: no vehicle \"%s\" in content/vehicles.json\n", v.c_str());
            return 2;
        }
    options.vehicles = vehicles;

    // Headless: no display; the sessions open no sound device unless SDL_AUDIODRIVER names one.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::FILE* faults = stderr;
    registerGameComponents(engine::ComponentRegistry::instance());
    if (!options.screenshotDir.empty()) {
        // Tested before loading and running, so a bad folder is not discovered midway.
        if (std::string problem = writableFolder(options.screenshotDir); !problem.empty()) {
            std::fprintf(faults, "ragfall-check-content: cannot write screenshots to %s: %s\n",
                         options.screenshotDir.c_str(), problem.c_str());
            return 2;
        }
    }

    // Loading speaks on stderr; the runs' own lines are shown with the runs that fail. Crashes and
    // sanitizer reports still reach stderr.
    std::vector<std::shared_ptr<engine::Template>> levels;
    if (levelFiles.empty()) {
        levels = ContentChecker::shippedLevels();
    } else {
        for (const std::string& file : levelFiles) {
            std::string error;
            auto level = engine::Template::fromFile(file, &error);
            // The option's check only proved that the file exists; its content can still fail to
            // load, and the first such file ends the program before a run starts.
            if (!level) {
                std::fprintf(faults, "FAIL %s\n", error.c_str());
                return 1;
            }
            levels.push_back(level);
        }
    }
    if (!verbose) engine::Debug::setEcho(false);

    // Started after loading, so the time in the summary covers the runs alone.
    const auto started = std::chrono::steady_clock::now();
    // "pauses": rest countdowns that started and vanished because the body moved on again.
    std::printf("%-14s %-12s %4s %6s %7s %6s %7s %5s %5s %6s  %s\n", "level", "ride", "pose", "charge", "rest s", "pauses",
                "damage", "bones", "flips", "air s", "result");
    int failed = 0;
    std::vector<std::string> names;
    ContentChecker checker(levels, options);
    auto runs = checker.runAll([&](const CheckRun& run) {
        const AttemptResult& r = run.result;
        // The table row has room for the first fault only; the full list goes to stderr below.
        std::string result = run.ok() ? (r.reset ? "ok (no damage: reset)" : "ok") : "FAIL: " + run.faults.front();
        if (run.ok() && !run.note.empty()) result += " (" + run.note + ")";
        const char* ride = run.vehicle.empty() ? "-" : run.vehicle.c_str();
        // Three row shapes share the same column widths: a level check has no pose or charge, a
        // run with game time shows its figures, and one that ended before any time passed shows
        // dashes for them.
        if (run.pose < 0)
            std::printf("%-14s %-12s %4s %6s %7s %6s %7s %5s %5s %6s  %s\n", run.level.c_str(), ride, "-", "-", "-", "-",
                        "-", "-", "-", "-", result.c_str());
        else if (run.result.gameSeconds > 0)
            std::printf("%-14s %-12s %4d %6.2f %7.2f %6d %7d %5d %5d %6.2f  %s\n", run.level.c_str(), ride, run.pose,
                        run.charge, r.restSeconds, run.brokenCountdowns, r.damage, r.bones, r.flips, r.airTime,
                        result.c_str());
        else
            std::printf("%-14s %-12s %4d %6.2f %7s %6s %7s %5s %5s %6s  %s\n", run.level.c_str(), ride, run.pose,
                        run.charge, "-", "-", "-", "-", "-", "-", result.c_str());
        // Piped stdout is buffered, so without this flush a row could appear long after its FAIL
        // lines on stderr.
        std::fflush(stdout);
        if (!run.ok()) {
            // Counted once per run, however many faults it has, so the summary can subtract it
            // from the number of runs.
            ++failed;
            // On a vehicle the pose is the rider's: "<level>, <vehicle> pose <n>".
            const std::string who = run.level + (run.vehicle.empty() ? "" : ", " + run.vehicle);
            for (const std::string& fault : run.faults)
                if (run.pose < 0)
                    std::fprintf(faults, "FAIL %s: %s\n", who.c_str(), fault.c_str());
                else
                    std::fprintf(faults, "FAIL %s%s pose %d, charge %.2f: %s\n", who.c_str(),
                                 run.vehicle.empty() ? "," : "", run.pose, run.charge, fault.c_str());
            for (const std::string& line : run.log) std::fprintf(faults, "  log: %s\n", line.c_str());
            std::fflush(faults);
        }
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu runs on %zu levels: %zu passed, %d failed (%.1f s)\n", runs.size(), levels.size(),
                runs.size() - static_cast<std::size_t>(failed), failed, seconds);
    return failed == 0 ? 0 : 1;
}

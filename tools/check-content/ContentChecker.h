#pragma once
// Launches every pose on every level headless, the way a player would (through the attempt
// scene's controls), and rides the given vehicles in each rider pose there, and checks what the
// physics did: the body must come to rest within the time limit, stay inside the level's bounds
// and keep finite numbers throughout; a ridden vehicle must stay finite, and leaving the level
// it is noted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"

namespace engine {
class Template;
}

struct CheckOptions {
    std::vector<float> charges{0.25f, 0.5f, 0.75f, 1.0f};
    std::uint64_t seed = 1;
    /// Game seconds after the launch by which the body must have come to rest.
    float restLimit = 60;
    /// When set, an overview of each level and the last frame of each run are written there.
    std::string screenshotDir;
    /// Vehicles ridden on every level (content/vehicles.json names; none by default), each at `vehicleCharge`: any
    /// charge past a hair runs the motors for the whole attempt, so one charge covers the ride.
    std::vector<std::string> vehicles;
    float vehicleCharge = 1;
};

struct CheckRun {
    int map = 0;
    std::string level;
    /// The vehicle ridden; empty on foot.
    std::string vehicle;
    /// -1 for a check of the level itself rather than a launch; on a vehicle, the rider's pose.
    int pose = 0;
    float charge = 0;
    /// The launch happened (the result's figures are those of the run so far).
    bool launched = false;
    AttemptResult result;
    /// Rest countdowns that started and then vanished because the body moved on.
    int brokenCountdowns = 0;
    /// What went wrong; empty for a run that passed.
    std::vector<std::string> faults;
    /// What a passing run should still show: a ridden vehicle that left the level (the attempt
    /// does not wait for it), the first time it did.
    std::string note;
    /// The game's warning and error lines of a run that failed (the first few).
    std::vector<std::string> log;
    bool ok() const { return faults.empty(); }
};

class ContentChecker {
public:
    /// `levels`: the level templates to check, in map order.
    ContentChecker(std::vector<std::shared_ptr<engine::Template>> levels, CheckOptions options);

    /// The shipped levels: the map manager template's list. Empty (and a log line) if missing.
    static std::vector<std::shared_ptr<engine::Template>> shippedLevels();

    /// Poses the attempt scene offers (0 when the scene cannot be built); rider poses on a vehicle.
    int poseCount(const std::string& vehicle = "");
    /// Runs one launch in a fresh session (riding `vehicle` unless it is empty).
    CheckRun run(int map, int pose, float charge, const std::string& vehicle = "");
    /// Every level × pose × charge, then every vehicle × rider pose there, each run reported to
    /// `onRun` as it finishes.
    std::vector<CheckRun> runAll(const std::function<void(const CheckRun&)>& onRun = {});

private:
    CheckRun play(int map, int pose, float charge, const std::string& vehicle);
    /// A check of the level itself (pose -1): the parts every attempt needs, by name.
    CheckRun checkParts(int map);
    CheckRun inspectParts(int map);
    bool writeOverview(int map);

    std::vector<std::shared_ptr<engine::Template>> levels_;
    CheckOptions options_;
};

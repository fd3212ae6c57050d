#pragma once
// Launches every pose on every level headless, the way a player would (through the attempt
// scene's controls), and checks what the physics did: the body must come to rest within the
// time limit, stay inside the level's bounds and keep finite numbers throughout.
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
};

struct CheckRun {
    int map = 0;
    std::string level;
    /// -1 for a check of the level itself rather than a launch.
    int pose = 0;
    float charge = 0;
    /// The launch happened (the result's figures are those of the run so far).
    bool launched = false;
    AttemptResult result;
    /// Rest countdowns that started and then vanished because the body moved on.
    int brokenCountdowns = 0;
    /// What went wrong; empty for a run that passed.
    std::vector<std::string> faults;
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

    /// Poses the attempt scene offers (0 when the scene cannot be built).
    int poseCount();
    /// Runs one launch in a fresh session.
    CheckRun run(int map, int pose, float charge);
    /// Every level × pose × charge, each run reported to `onRun` as it finishes.
    std::vector<CheckRun> runAll(const std::function<void(const CheckRun&)>& onRun = {});

private:
    CheckRun play(int map, int pose, float charge);
    /// A check of the level itself (pose -1): the parts every attempt needs, by name.
    CheckRun checkParts(int map);
    CheckRun inspectParts(int map);
    bool writeOverview(int map);

    std::vector<std::shared_ptr<engine::Template>> levels_;
    CheckOptions options_;
};

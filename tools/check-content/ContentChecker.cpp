/*
 * Plays levels in real attempt sessions and records what goes wrong in each run as faults. runAll
 * drives it: it counts the poses in trial sessions, inspects the parts of each level, and launches
 * only on levels that have them, first without a vehicle and then with each requested one. Every
 * check opens its own AttemptSession, and the managers are reached through static Instance
 * pointers, so these are read after the session is built. The public run and checkParts wrap their
 * inner methods in a log capture, which gives a failed check its warnings and errors.
 */
#include "tools/check-content/ContentChecker.h"

#include <cmath>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/AttemptSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/LevelBounds.h"
#include "game/levels/MapConfigScript.h"
#include "game/levels/MapManager.h"
#include "game/ragdoll/CameraEffectBeforeGame.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/screens/GUIManager.h"
#include "game/vehicles/VehiclesMovement.h"

namespace {

constexpr float kFrameDt = 1.0f / 60.0f;
// Frames the overview may take to glide out before the picture is taken anyway.
constexpr int kOverviewFrames = 600;
// Frames drawn after a run before its picture: the end-of-attempt card comes in.
constexpr int kScreenshotFrames = 30;

bool finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Names the pictures after the template's file: a source ending in levels/LongRamp.json gives
// "LongRamp".
std::string fileStem(const engine::Template& t) { return std::filesystem::path(t.source()).stem().string(); }

// The problem with one body this frame, or "".
std::string inspectBody(const engine::Rigidbody2D& rb, const engine::Bounds2D& bounds) {
    const engine::Vector2 p = rb.position(), v = rb.velocity();
    const std::string& bone = rb.gameObject().name;
    // Tested before the bounds, because comparisons with NaN are false and a range test could not
    // tell a broken number from a body that is really outside.
    if (!finite(p) || !finite(v) || !std::isfinite(rb.angularVelocity()) || !std::isfinite(rb.rotation()))
        return fmt::format("non-finite motion of \"{}\" (position ({}, {}), velocity ({}, {}))", bone, p.x, p.y, v.x, v.y);
    if (!bounds.contains(p))
        return fmt::format("the body left the level: \"{}\" at ({:.2f}, {:.2f}), outside ({}, {})..({}, {})", bone, p.x,
                           p.y, bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y);
    return {};
}

// The first problem with the bodies of the ragdoll this frame, or "".
std::string inspect(const PlayerMovement& body, const engine::Bounds2D& bounds) {
    for (engine::Rigidbody2D* rb : body.gameObject().getComponentsInChildren<engine::Rigidbody2D>())
        if (std::string fault = inspectBody(*rb, bounds); !fault.empty()) return fault;
    return {};
}

// Searches depth first. Tag and collider must sit on the same object: a tagged parent whose
// collider is on a child does not count.
bool hasTaggedCollider(const engine::Transform& t, std::string_view tag) {
    const engine::GameObject& go = t.gameObject();
    if (go.compareTag(tag) && go.getComponent<engine::Collider2D>()) return true;
    for (const engine::Transform* child : t.children())
        if (hasTaggedCollider(*child, tag)) return true;
    return false;
}

/// What the attempt needs from every level and this one lacks, by name.
std::vector<std::string> missingParts(const engine::GameObject& level) {
    // Each entry is worded to follow "the level has ", which inspectParts puts in front.
    // CheckContentTest matches the start of some of these texts, so rewording them breaks it.
    std::vector<std::string> missing;
    if (!level.transform().find("PlayerStart")) missing.push_back("no PlayerStart object (where the pose stands)");
    if (!hasTaggedCollider(level.transform(), "CheckEnd"))
        missing.push_back("no collider tagged CheckEnd (the zone that ends the level)");
    const auto* config = level.getComponentInChildren<MapConfigScript>(true);
    if (!config)
        missing.push_back("no MapConfigScript (the overview's framing)");
    else if (!config->_Center)
        missing.push_back("its MapConfigScript has no _Center");
    if (!level.getComponentInChildren<LevelBounds>(true)) missing.push_back("no LevelBounds");
    return missing;
}

// Enough of a failed run's warnings and errors to see why, not a flood.
constexpr std::size_t kLogLinesKept = 20;

// Does nothing for a run that passed. For a failed one it keeps the first lines above Info level,
// up to the limit, and drops the later ones.
void keepProblemLines(CheckRun& run, const engine::LogCapture& log) {
    if (run.ok()) return;
    for (const engine::LogLine& line : log.lines())
        if (line.level != engine::LogLevel::Info && run.log.size() < kLogLinesKept) run.log.push_back(line.text);
}

bool countdownShown() {
    // A missing manager or label counts as not shown, so the caller needs no null checks of its
    // own.
    GUIManager* gui = GUIManager::Instance.get();
    return gui && gui->txtCountdown && gui->txtCountdown->enabled() && gui->txtCountdown->gameObject().activeInHierarchy();
}

void checkFinite(CheckRun& run) {
    const AttemptResult& r = run.result;
    // The float fields are widened to double so that one list can hold all four. The first bad
    // value ends the check, so a run gets at most one such fault.
    for (double value : {static_cast<double>(r.airTime), r.gameSeconds, r.restSeconds, static_cast<double>(r.ratio)})
        if (!std::isfinite(value)) {
            run.faults.push_back("a non-finite value in the attempt's result");
            return;
        }
}

} // namespace

// A level's position in this list is the map number that the other methods take.
ContentChecker::ContentChecker(std::vector<std::shared_ptr<engine::Template>> levels, CheckOptions options)
    : levels_(std::move(levels)), options_(std::move(options)) {}

std::vector<std::shared_ptr<engine::Template>> ContentChecker::shippedLevels() {
    std::vector<std::shared_ptr<engine::Template>> out;
    std::shared_ptr<engine::Template> manager = engine::TemplateLibrary::get(MapManager::kTemplate);
    if (!manager) return out;
    // Reads the list from the template's data without building a manager. Entries that are not
    // strings, or that the library cannot find, are left out, so the result can be shorter than
    // Maps.
    for (const auto& component : manager->data().value("components", nlohmann::json::array())) {
        if (component.value("type", "") != "MapManager") continue;
        for (const auto& name : component.value("Maps", nlohmann::json::array()))
            if (name.is_string())
                if (auto level = engine::TemplateLibrary::get(name.get<std::string>())) out.push_back(level);
    }
    return out;
}

// Opens a throwaway session and runs one frame before asking the manager. Every failure, from an
// empty level list to a vehicle that is not there, gives 0, which runAll reports as a fault.
int ContentChecker::poseCount(const std::string& vehicle) {
    if (levels_.empty()) return 0;
    AttemptSession::Options o;
    o.seed = options_.seed;
    o.levels = levels_;
    o.vehicle = vehicle;
    AttemptSession session(o);
    if (!session.ok()) return 0;
    session.frame();
    const PlayerControlManager* c = PlayerControlManager::Instance.get();
    if (!c) return 0;
    if (vehicle.empty()) return c->maxIndexPose;
    return c->vehiclesMovement ? c->vehiclesMovement->maxIndexPose : 0;
}

CheckRun ContentChecker::run(int map, int pose, float charge, const std::string& vehicle) {
    // The capture has to exist before play starts, or lines logged while the scene is built would
    // be missed. Since play has more than one return, the filtering is done here, after any of
    // them.
    engine::LogCapture log;
    CheckRun run = play(map, pose, charge, vehicle);
    keepProblemLines(run, log);
    return run;
}

CheckRun ContentChecker::play(int map, int pose, float charge, const std::string& vehicle) {
    CheckRun run;
    run.map = map;
    // at() throws for a map outside the list, negative ones included, since the cast makes them
    // huge. The plain index used for the picture name further down relies on this.
    run.level = levels_.at(static_cast<std::size_t>(map))->name();
    run.vehicle = vehicle;
    run.pose = pose;
    run.charge = charge;
    AttemptSession::Options o;
    o.map = map;
    o.seed = options_.seed;
    o.levels = levels_;
    o.frameDt = kFrameDt;
    o.vehicle = vehicle;
    AttemptSession session(o);
    LevelBounds* bounds = MapManager::Instance && MapManager::Instance->map
                              ? MapManager::Instance->map->getComponent<LevelBounds>()
                              : nullptr;
    if (!session.ok() || !bounds) {
        run.faults.push_back(session.ok() ? "the level has no LevelBounds" : "the attempt scene could not be opened");
        return run;
    }
    Autoplay play(AutoplaySettings{map, pose, charge, 1, options_.restLimit});
    // The autoplay gives up at the rest limit; this only guards against a scene that never answers.
    const long frameLimit = static_cast<long>((options_.restLimit + 60) / kFrameDt);
    bool counting = false;
    // The loop has no condition of its own: it ends on a fault in a body, when the autoplay has
    // finished, or past the frame limit.
    for (long frame = 0;; ++frame) {
        session.frame();
        if (PlayerMovement* body = play.flying()) {
            run.launched = true;
            const bool shown = countdownShown();
            // Counts a countdown that vanishes while the body is still being checked. Shown in one
            // frame and gone in the next with checking still true adds one; gone with checking
            // false adds nothing.
            if (counting && !shown && body->checking) ++run.brokenCountdowns;
            counting = shown;
            std::string fault = inspect(*body, bounds->worldBounds());
            // The ridden vehicle must keep finite numbers; one that falls off the level is shown,
            // since the attempt ends with the rider whatever the vehicle does.
            if (const PlayerControlManager* c = PlayerControlManager::Instance.get();
                fault.empty() && c && c->vehiclesMovement)
                if (const engine::Rigidbody2D* chassis = c->vehiclesMovement->rg2d.get())
                    if (std::string problem = inspectBody(*chassis, bounds->worldBounds()); !problem.empty()) {
                        // Tests for a prefix, so it depends on the wording in inspectBody: if that
                        // message no longer began with "non-finite", a broken chassis would become
                        // a mere note. Only the first note is kept.
                        if (problem.rfind("non-finite", 0) == 0) fault = problem;
                        else if (run.note.empty()) run.note = "the vehicle left the level";
                    }
            if (!fault.empty()) {
                run.faults.push_back(fault);
                // Leaving here skips afterFrame for this frame, so the figures reached so far are
                // taken from the attempt in progress.
                run.result = play.current();
                break;
            }
        }
        if (!play.afterFrame(session.world())) break;
        if (frame > frameLimit) {
            run.faults.push_back("the attempt did not end: the autoplay got stuck");
            break;
        }
    }
    if (play.failed()) run.faults.push_back(play.error());
    if (!play.results().empty()) {
        run.result = play.results().front();
        checkFinite(run);
    }
    if (!options_.screenshotDir.empty()) {
        // With a vehicle the name reads "LongRamp-GoKart-pose1-charge0.5.png", without one
        // "LongRamp-pose1-charge0.5.png".
        const std::string shot = fmt::format("{}/{}-{}pose{}-charge{}.png", options_.screenshotDir,
                                             fileStem(*levels_[static_cast<std::size_t>(map)]),
                                             vehicle.empty() ? "" : vehicle + "-", pose, charge);
        // Reached by failed runs too, so their pictures show where things went wrong; only a scene
        // that did not open, or lacks bounds, returns earlier without one.
        if (!session.screenshotAfter(kScreenshotFrames, shot)) run.faults.push_back("could not write " + shot);
    }
    return run;
}

CheckRun ContentChecker::checkParts(int map) {
    engine::LogCapture log;
    CheckRun check = inspectParts(map);
    keepProblemLines(check, log);
    return check;
}

CheckRun ContentChecker::inspectParts(int map) {
    CheckRun check;
    check.map = map;
    check.level = levels_.at(static_cast<std::size_t>(map))->name();
    // Marks a check that belongs to no pose, since nothing is launched here.
    check.pose = -1;
    AttemptSession::Options o;
    o.map = map;
    o.seed = options_.seed;
    o.levels = levels_;
    AttemptSession session(o);
    // Read after the session is constructed, as the level to inspect is the one built for it.
    const engine::GameObject* level = MapManager::Instance ? MapManager::Instance->map.get() : nullptr;
    if (!session.ok() || !level) {
        check.faults.push_back(session.ok() ? "the level was not built" : "the attempt scene could not be opened");
        return check;
    }
    for (std::string& part : missingParts(*level)) check.faults.push_back("the level has " + part);
    return check;
}

bool ContentChecker::writeOverview(int map) {
    AttemptSession::Options o;
    o.map = map;
    o.seed = options_.seed;
    o.levels = levels_;
    AttemptSession session(o);
    session.frame();
    auto* overview = session.world().findObjectOfType<CameraEffectBeforeGame>();
    if (!session.ok() || !overview) {
        engine::Debug::logError("overview of map " + std::to_string(map) + ": no level overview in the attempt scene");
        return false;
    }
    overview->StartZoomOut();
    // Stops as soon as the zoom has ended. If the limit is reached first, the picture is still
    // taken and the method does not fail for that.
    for (int i = 0; i < kOverviewFrames && overview->zoomOut; ++i) session.frame();
    return session.screenshotAfter(1, fmt::format("{}/{}-overview.png", options_.screenshotDir,
                                          fileStem(*levels_[static_cast<std::size_t>(map)])));
}

// Hands each recorded result to onRun, if one is given, as soon as it is known, and returns the
// same results in the same order.
std::vector<CheckRun> ContentChecker::runAll(const std::function<void(const CheckRun&)>& onRun) {
    std::vector<CheckRun> runs;
    // Counted once and used for every level, since the poses come from the attempt scene's player
    // control.
    const int poses = poseCount();
    if (poses == 0) {
        CheckRun none;
        none.level = levels_.empty() ? "(no levels)" : levels_.front()->name();
        none.faults.push_back(levels_.empty() ? "no levels to check" : "the attempt scene offers no pose");
        if (onRun) onRun(none);
        runs.push_back(none);
        return runs;
    }
    std::vector<int> riderPoses;
    for (const std::string& vehicle : options_.vehicles) {
        // Added even when it is 0, so that riderPoses keeps the same indexes as the vehicle list.
        // The pose loop further down then runs zero times for that vehicle.
        riderPoses.push_back(poseCount(vehicle));
        if (riderPoses.back() == 0) {
            CheckRun none;
            none.level = levels_.front()->name();
            none.vehicle = vehicle;
            none.pose = -1;
            none.faults.push_back("the vehicle cannot be ridden (no template, no rider pose)");
            if (onRun) onRun(none);
            runs.push_back(none);
        }
    }
    for (int map = 0; map < static_cast<int>(levels_.size()); ++map) {
        CheckRun parts = checkParts(map);
        if (!parts.ok()) {
            // Launching on a level without its parts says nothing more.
            if (onRun) onRun(parts);
            runs.push_back(std::move(parts));
            continue;
        }
        // Unlike a missing part, a failed picture does not stop the launches on this level. A
        // parts check without faults is not recorded at all.
        if (!options_.screenshotDir.empty() && !writeOverview(map)) {
            parts.faults.push_back("could not write the level's overview picture");
            if (onRun) onRun(parts);
            runs.push_back(std::move(parts));
        }
        // With 3 poses, 2 charges and one vehicle of 2 rider poses, a level gets 3 * 2 + 2 = 8
        // runs.
        for (int pose = 0; pose < poses; ++pose)
            for (float charge : options_.charges) {
                runs.push_back(run(map, pose, charge));
                if (onRun) onRun(runs.back());
            }
        // Vehicles are launched at the single vehicleCharge, not at each entry of the charges
        // list, which keeps the number of runs down.
        for (std::size_t v = 0; v < options_.vehicles.size(); ++v)
            for (int pose = 0; pose < riderPoses[v]; ++pose) {
                runs.push_back(run(map, pose, options_.vehicleCharge, options_.vehicles[v]));
                if (onRun) onRun(runs.back());
            }
    }
    return runs;
}

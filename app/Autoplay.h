#pragma once
// Plays attempts on the attempt scene the way a player would, for tools, tests and benchmarks:
// picks the pose with the pose arrow, presses the play control, lets go when the power bar shows
// the wanted charge, waits for the attempt to end (or to reset for lack of damage), reads the end
// screen for a moment, takes the gift and closes what else the end brought up (the rating prompt,
// the offer to try a locked map) through their own controls, records the result, and retries with
// the summary's retry button until the attempts are done. Every press goes through the input
// system to the on-screen controls, as a pointer would.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class World;
}
class PlayerMovement;

struct AutoplaySettings {
    int map = 0;
    int pose = 0;
    /// Bar fill at release, 0..1: the first time the fill reaches it while filling; 0 releases
    /// once the bar has drained to empty.
    float charge = 1;
    int attempts = 1;
    /// Game seconds after the launch by which the attempt must have ended.
    float restTimeout = 60;
    /// Seconds per frame of the run. Flying may take kSlowMotionAllowance × restTimeout of frame
    /// time and charging kSlowMotionAllowance × kChargeTimeout, so a time scale of 0 (or one
    /// that rounds game time away) ends the run instead of hanging it.
    float frameDt = 1.0f / 60.0f;
    /// Real seconds charging or flying may take, whatever the clocks say.
    double wallTimeout = 300;
    /// Seconds of unscaled time spent on the end screen before retrying: long enough for the
    /// offers an end brings up to arrive. The last attempt's end is not waited on.
    float endScreenSeconds = 2;
    static constexpr float kSlowMotionAllowance = 8;
    /// Game seconds the power bar may take to reach the wanted charge.
    static constexpr float kChargeTimeout = 60;
};

struct AttemptResult {
    int map = 0, pose = 0;
    float charge = 0;
    /// The bar's fill the launch used.
    float ratio = 0;
    int damage = 0;
    float airTime = 0;
    int flips = 0, bones = 0, vehicleBreaks = 0;
    int total = 0, coins = 0;
    /// The map's stored level points once the attempt has ended; the coin balance once the
    /// panels of its end are closed (the gift taken), or at its end when it had no end screen.
    int levelPoints = 0, coinBalance = 0;
    /// Game seconds from the release to the end of the attempt, and to the last movement.
    double gameSeconds = 0, restSeconds = 0;
    double wallSeconds = 0;
    bool reset = false;
    bool timedOut = false;
    /// The physics stopped the body for a runaway state (non-finite, flung off, torn joints).
    bool halted = false;
};

/// One line of JSON: map, pose, charge, damage, airTime, flips, bones, vehicleBreaks, total,
/// coins, levelPoints, coinBalance, gameSeconds, wallSeconds, then "reset": true, "timeout": true or
/// "halted": true when they apply.
std::string toJsonLine(const AttemptResult& result);

class Autoplay {
public:
    /// What the driver waits for: the scene, the pose, the press, the bar, the end of the flight,
    /// the end screen (its panels and the retry).
    enum class Phase { WaitScene, SelectPose, Press, Charging, Flying, Retry };

    explicit Autoplay(AutoplaySettings settings);

    /// Call after every frame of the attempt scene. False once every attempt is done or the
    /// run cannot go on (failed() then says so and error() why).
    bool afterFrame(engine::World& world);

    /// Called for each finished attempt, in order, once the panels of its end are closed.
    std::function<void(const AttemptResult&)> onResult;

    const std::vector<AttemptResult>& results() const { return results_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    /// The body of the attempt in flight; null before the launch and after the end.
    PlayerMovement* flying() const { return flying_.get(); }
    /// The readings of the attempt in flight so far.
    const AttemptResult& current() const { return snapshot_; }
    /// The phase the next frame runs in (set by the last afterFrame).
    Phase phase() const { return phase_; }
    /// Panels closed on end screens so far, by their name ("PanelRate", "PanelTryMap").
    const std::vector<std::string>& closedPanels() const { return closed_; }

private:
    void fail(std::string why);
    bool click(engine::World& world, const engine::GameObject* control, bool down, bool up);
    /// True while the gift panel is up: takes the gift with its button, as a player would.
    bool takeGift(engine::World& world);
    void charging(engine::World& world);
    void flying(engine::World& world);
    /// The attempt is over: its result waits for the end's panels unless there is no end screen.
    void finish(AttemptResult result);
    /// Records the waiting result with the coin balance of now.
    void publish();
    void endScreen(engine::World& world);
    /// Presses the close control of a panel the end brought up; false when none is open.
    bool closeOpenPanel(engine::World& world);
    void startPhase(Phase phase);
    /// The phase has run past its frame or wall-clock budget: logs, ends the attempt, fails.
    bool outOfBudget(const char* what, float gameTimeout);

    AutoplaySettings settings_;
    Phase phase_ = Phase::WaitScene;
    std::vector<AttemptResult> results_;
    std::vector<std::string> closed_;
    std::string closing_;
    float endScreenTime_ = 0;
    std::string error_;
    engine::Ref<PlayerMovement> flying_;
    AttemptResult snapshot_;
    std::optional<AttemptResult> pending_;
    double wallStart_ = 0;
    int waitFrames_ = 0;
    long phaseFrames_ = 0;
    double phaseWallStart_ = 0;
    long haltedAtPress_ = 0;
    bool released_ = false;
    bool drained_ = false;
};

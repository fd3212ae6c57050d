/*
 * Drives attempts as a state machine that takes one step after each frame. Press, Charging and
 * Flying gather readings in snapshot_; finish() turns them into a pending result, and publish()
 * records it once the end screen is dealt with. A reset goes straight back to Press, while a
 * normal end passes through Retry. Input is queued as pointer events, so the effect of a click is
 * looked for in later frames. waitFrames_ limits how long a reaction may take, and charging and
 * flying also have frame and wall-clock budgets.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PanelGift.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/vehicles/VehiclesMovement.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PanelRate.h"
#include "game/screens/TryMapOffer.h"
#include "game/scoring/Rounding.h"
#include "game/scoring/ScoreManager.h"
#include "services/Services.h"

using engine::Debug;

namespace {

// Frames to wait for the scene or a control to react before giving up.
constexpr int kPatienceFrames = 120;
// Speed from which the body counts as moving. It only dates the last movement in restSeconds; the
// end of the attempt comes from the body's checking flag.
constexpr float kRestSpeed = 1;

// Readings come from a steady clock, so only differences between two of them mean anything, and
// changes to the system time do not disturb them.
double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Walks up the parents and puts each name in front, giving a root-first path such as
// "Canvas/Panel/Button", which click() hands to the input system.
std::string pathOf(const engine::GameObject& go) {
    std::string path = go.name;
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

} // namespace

// The format string leaves the object open, so the flags that apply can be appended before the
// closing brace. Doubled braces print as one. ratio and restSeconds are not part of the line.
std::string toJsonLine(const AttemptResult& r) {
    std::string line = fmt::format(
        R"({{"map": {}, "pose": {}, "charge": {}, "damage": {}, "airTime": {}, "flips": {}, "bones": {}, )"
        R"("vehicleBreaks": {}, "total": {}, "coins": {}, "levelPoints": {}, "coinBalance": {}, )"
        R"("gameSeconds": {:.3f}, "wallSeconds": {:.4f})",
        r.map, r.pose, r.charge, r.damage, r.airTime, r.flips, r.bones, r.vehicleBreaks, r.total, r.coins,
        r.levelPoints, r.coinBalance, r.gameSeconds, r.wallSeconds);
    if (r.reset) line += R"(, "reset": true)";
    if (r.timedOut) line += R"(, "timeout": true)";
    if (r.halted) line += R"(, "halted": true)";
    return line + "}";
}

Autoplay::Autoplay(AutoplaySettings settings) : settings_(settings) {}

// failed() tests whether error_ is empty, so the reason must not be an empty string. Once it is
// set, afterFrame() returns false without doing anything more.
void Autoplay::fail(std::string why) {
    // An attempt that ended keeps its line, whatever stopped the run on its end screen.
    publish();
    error_ = std::move(why);
    Debug::logError("autoplay: " + error_);
}

// On a vehicle the pose arrows choose the rider's pose.
static int poseCount(const PlayerControlManager& c) { return c.vehiclesMovement ? c.vehiclesMovement->maxIndexPose : c.maxIndexPose; }
static int currentPose(const PlayerControlManager& c) {
    return c.vehiclesMovement ? c.vehiclesMovement->currentIndexPose : c.currentIndexPose;
}

// Press and release are separate so that the play control can be held while the bar charges; other
// controls get both at once. True means the events were queued, not that the control has reacted.
// False means the control is missing, inactive or has no point on screen.
bool Autoplay::click(engine::World& world, const engine::GameObject* control, bool down, bool up) {
    if (!control || !control->activeInHierarchy()) return false;
    auto& input = world.system<engine::InputSystem>();
    std::optional<engine::Vector2> at = input.resolveTarget(pathOf(*control));
    if (!at) return false;
    if (down) input.pushPointer({engine::PointerEvent::Type::Down, *at, 0});
    if (up) input.pushPointer({engine::PointerEvent::Type::Up, *at, 0});
    return true;
}

// Stays true after the gift is paid, until the panel has gone, so the end screen keeps waiting.
// Until then the button is pressed again on each call.
bool Autoplay::takeGift(engine::World& world) {
    // An end that found a gift opens the gift panel over the summary; it closes itself once taken.
    GUIManager* gui = GUIManager::Instance.get();
    PanelGift* gift = gui ? gui->PanelGift.get() : nullptr;
    if (!gift || !gift->gameObject().activeInHierarchy()) return false;
    if (!gift->paid() && gift->btnGift) click(world, &gift->btnGift->gameObject(), true, true);
    return true;
}

// Returns whether another frame is wanted, so a failure or the last result gives false in the same
// call that produced it.
bool Autoplay::afterFrame(engine::World& world) {
    if (failed()) return false;
    if (static_cast<int>(results_.size()) >= settings_.attempts) return false;
    // A player waits for a full-screen ad to go (headless ones close themselves) before touching the game.
    if (services::Services::ads().fullScreenShowing()) return true;
    PlayerControlManager* control = PlayerControlManager::Instance.get();
    // Counted after the ad check, so the time an ad covers the game does not use up the patience
    // for a control.
    ++waitFrames_;
    switch (phase_) {
    case Phase::WaitScene:
        if (control && control->playerMovement && GUIManager::Instance) {
            phase_ = Phase::SelectPose;
            waitFrames_ = 0;
            // The number of poses is known only once the controller exists, so the setting is
            // checked here. With 5 poses, 0 to 4 pass.
            if (settings_.pose < 0 || settings_.pose >= poseCount(*control))
                fail(fmt::format("no pose {} (the scene has {})", settings_.pose, poseCount(*control)));
        } else if (waitFrames_ > kPatienceFrames) {
            fail("the attempt scene did not set up its controller, ragdoll and HUD");
        }
        break;
    case Phase::SelectPose:
        // One click per frame until the wanted pose shows. The counter is not reset between
        // clicks, so the whole selection has to fit in the patience limit.
        if (currentPose(*control) == settings_.pose) {
            phase_ = Phase::Press;
            waitFrames_ = 0;
        } else if (waitFrames_ > kPatienceFrames ||
                   !click(world, GUIManager::Instance ? GUIManager::Instance->btnNext.get() : nullptr, true, true)) {
            fail("the next-pose arrow does not answer");
        }
        break;
    case Phase::Press:
        // A ragdoll may be absent for some frames, for instance while a reset rebuilds it, so this
        // waits before giving up.
        if (!control || !control->playerMovement) {
            if (waitFrames_ > kPatienceFrames) fail("no ragdoll to launch");
            break;
        }
        if (!click(world, control->btnPlay.get(), true, false)) {
            fail("the play control is not on screen");
            break;
        }
        wallStart_ = wallNow();
        // Baseline for this attempt: flying() looks for a rise above it, so bodies halted earlier
        // do not count against this launch.
        haltedAtPress_ = world.system<engine::PhysicsWorld>().haltedBodies();
        snapshot_ = AttemptResult{};
        released_ = drained_ = false;
        startPhase(Phase::Charging);
        break;
    case Phase::Charging:
        // The budget is checked first because running out ends the attempt, and the phase must not
        // take another step after that.
        if (!outOfBudget("charging", AutoplaySettings::kChargeTimeout)) charging(world);
        break;
    case Phase::Flying:
        if (!outOfBudget("the flight", settings_.restTimeout)) flying(world);
        break;
    case Phase::Retry:
        endScreen(world);
        break;
    }
    return !failed() && static_cast<int>(results_.size()) < settings_.attempts;
}

void Autoplay::endScreen(engine::World& world) {
    // The summary's retry button calls click_Reset(true); a reset for lack of damage has rebuilt
    // the ragdoll already.
    if (!BadLogic::pause) {
        publish();
        phase_ = Phase::Press;
        waitFrames_ = 0;
        return;
    }
    // Unscaled time keeps the wait moving even when the game's time scale is 0.
    endScreenTime_ += engine::Time::unscaledDeltaTime();
    // The wait lets later offers arrive before a retry; after the last attempt nothing is retried,
    // and what pays (the gift) opened with the end.
    const bool last = static_cast<int>(results_.size()) + 1 >= settings_.attempts;
    // The pending result is not in results_ yet, hence the + 1 above: with 3 attempts and 2
    // recorded, this is the last. Holding waitFrames_ at 0 starts the patience for panels and the
    // retry button only after the reading time.
    if (!last && endScreenTime_ < settings_.endScreenSeconds) {
        waitFrames_ = 0;
        return;
    }
    // The gift is handled before other panels because it opens over the summary. Each step here
    // returns, so one panel is dealt with at a time.
    if (takeGift(world)) {
        if (waitFrames_ > kPatienceFrames) fail("the gift panel does not close");
        return;
    }
    if (closeOpenPanel(world)) return;
    // Everything the end brought up is closed: the balance now holds all it paid.
    publish();
    if (static_cast<int>(results_.size()) >= settings_.attempts) return;
    // Reached again on each frame while the game stays paused, so the retry click repeats until
    // the pause lifts or patience runs out. publish() does nothing on those repeats.
    GUIManager* gui = GUIManager::Instance.get();
    if (waitFrames_ > kPatienceFrames ||
        !click(world, gui && gui->btnRePlay ? &gui->btnRePlay->gameObject() : nullptr, true, true))
        fail("the retry button does not answer");
}

// True means the end screen must not go on this frame, which includes the cases where closing has
// failed.
bool Autoplay::closeOpenPanel(engine::World& world) {
    GUIManager* gui = GUIManager::Instance.get();
    if (!gui) return false;
    const engine::Button* close = nullptr;
    std::string name;
    if (PanelRate* rate = gui->PanelRate.get(); rate && rate->gameObject().activeInHierarchy()) {
        // The rating panel has two close buttons; which one to press depends on whether its
        // feedback part is active.
        close = rate->SendFeedBack && rate->SendFeedBack->activeSelf() ? rate->btnClose1.get() : rate->btnClose.get();
        name = "PanelRate";
    } else if (gui->PanelTryMap && gui->PanelTryMap->activeInHierarchy()) {
        auto* offer = gui->PanelTryMap->getComponent<TryMapOffer>();
        close = offer ? offer->btnClose.get() : nullptr;
        name = "PanelTryMap";
    }
    if (name.empty()) {
        // With nothing open the memory is cleared, so a panel of the same name on a later end
        // screen is pressed afresh.
        closing_.clear();
        return false;
    }
    // closing_ holds the name of the panel already pressed, which keeps one panel from being
    // clicked and listed in closed_ twice.
    if (closing_ == name) {
        // Pressed already: the press lands with the next frame's input.
        if (waitFrames_ > kPatienceFrames) fail("the " + name + " panel does not close from its close control");
        return true;
    }
    if (!close || !click(world, &close->gameObject(), true, true)) {
        fail("the " + name + " panel has no close control on screen");
        return true;
    }
    closing_ = name;
    waitFrames_ = 0;
    closed_.push_back(name);
    Debug::log("autoplay: closed " + name);
    return true;
}

// Goes through three waits: for the press to register, for the bar to reach the wanted fill, and,
// once released_ is set, for the game to report the launch.
void Autoplay::charging(engine::World& world) {
    PlayerControlManager* control = PlayerControlManager::Instance.get();
    if (!control) return fail("the attempt controller went away while charging");
    if (released_) {
        if (!BadLogic::playing) {
            if (waitFrames_ > kPatienceFrames) fail("the play control did not launch on release");
            return;
        }
        // The body is taken only after the launch. The ratio it used is kept apart from the
        // requested charge, since the two can differ.
        flying_ = control->playerMovement;
        snapshot_.ratio = flying_ ? flying_->ratio : 0;
        startPhase(Phase::Flying);
        return;
    }
    if (!control->pressing) {
        if (waitFrames_ > kPatienceFrames) fail("the play control did not start charging");
        return;
    }
    const float fill = control->progressBar ? control->progressBar->fillAmount() : std::clamp(control->value, 0.0f, 1.0f);
    bool letGo = false;
    // An empty bar also occurs before filling begins, so a charge of 0 must first see the drain
    // phase and then an empty bar.
    if (settings_.charge <= 0) {
        // Wait for the drain phase to empty the bar.
        drained_ = drained_ || control->isDown;
        letGo = drained_ && fill <= 0;
    } else {
        // Lets go on the first rising frame at or past the target: with 0.5 wanted and fills of
        // 0.48 then 0.52, the release comes at 0.52. The cap at 1 keeps a larger setting
        // reachable.
        letGo = control->isUp && fill >= std::min(settings_.charge, 1.0f);
    }
    if (!letGo) return;
    if (!click(world, control->btnPlay.get(), false, true)) return fail("the play control went off screen while charging");
    released_ = true;
    waitFrames_ = 0;
}

// Works on snapshot_ by reference, so the readings build up from frame to frame and remain for
// current() or a timeout. finish() receives a copy.
void Autoplay::flying(engine::World& world) {
    AttemptResult& r = snapshot_;
    const engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();
    // Checked before the body is read, so a runaway state ends the run with the readings of the
    // frame before.
    if (physics.haltedBodies() > haltedAtPress_) {
        r.halted = true;
        finish(r);
        return fail("the physics stopped the attempt: " + physics.lastHaltReason());
    }
    r.gameSeconds += engine::Time::deltaTime();
    PlayerMovement* body = flying_.get();
    ScoreManager* score = ScoreManager::Instance.get();
    if (!body) {
        // Destroyed by a reset: the attempt scored nothing. The last frame's readings stand.
        r.reset = true;
        return finish(r);
    }
    r.airTime = scoring::roundTo2Decimals(body->timerAir);
    // A runaway spin can count flips past any int; the cast of such a float is undefined.
    r.flips = std::isfinite(body->angleMove) ? static_cast<int>(std::clamp(body->angleMove, -1e9f, 1e9f)) : 0;
    r.bones = body->countTimeBone;
    const float speed = body->rg2d ? body->rg2d->velocity().magnitude() : 0.0f;
    // Overwritten on each moving frame, so it ends as the time of the last movement: a body fast
    // until 4.2 s in an attempt ending at 5 s gives 4.2.
    if (speed >= kRestSpeed) r.restSeconds = r.gameSeconds;
    // The score, coins and vehicle breaks are read only here, at the end. Attempts that reset,
    // time out or are halted keep zeros for them.
    if (!body->checking) {
        if (PlayerControlManager* control = PlayerControlManager::Instance.get(); control && control->vehiclesMovement)
            r.vehicleBreaks = static_cast<int>(control->vehiclesMovement->countBreak);
        if (score) {
            r.damage = score->curScore;
            r.total = score->totalScore;
            r.coins = score->coinTemp;
        }
        return finish(r);
    }
    // This limit is in scaled game time. When slow motion holds that clock back, the frame and
    // wall-clock limits of outOfBudget() end the flight instead.
    if (r.gameSeconds > settings_.restTimeout) {
        r.timedOut = true;
        finish(r);
        fail(fmt::format("the body did not come to rest within {} s of game time", settings_.restTimeout));
    }
}

void Autoplay::startPhase(Phase phase) {
    phase_ = phase;
    waitFrames_ = 0;
    phaseFrames_ = 0;
    phaseWallStart_ = wallNow();
}

// Frames are counted as well as game time because game time can stand still. With the defaults the
// limit is 8 × 60 s ÷ (1/60 s) = 28800 frames, and frame 28801 fails.
bool Autoplay::outOfBudget(const char* what, float gameTimeout) {
    // A frame time that is zero, negative or not finite would spoil the division, so 1/60 s stands
    // in for it. The cap of 1e9 below keeps the cast to long in range.
    const double frameTime = std::isfinite(settings_.frameDt) && settings_.frameDt > 0 ? settings_.frameDt : 1.0 / 60;
    const long frameLimit = static_cast<long>(
        std::min(1e9, std::ceil(AutoplaySettings::kSlowMotionAllowance * gameTimeout / frameTime)));
    const double wall = wallNow() - phaseWallStart_;
    std::string why;
    if (++phaseFrames_ > frameLimit)
        why = fmt::format("{} did not end within {} frames (game time ran {} s at time scale {})", what, frameLimit,
                          snapshot_.gameSeconds, engine::Time::timeScale());
    else if (wall > settings_.wallTimeout)
        why = fmt::format("{} did not end within {} s of real time", what, settings_.wallTimeout);
    if (why.empty()) return false;
    AttemptResult r = snapshot_;
    r.timedOut = true;
    // finish() comes before fail() so the timed-out attempt is recorded with its readings so far.
    finish(r);
    fail(why);
    return true;
}

// Level points are read now, but the coin balance waits for publish(), because the gift can still
// change it.
void Autoplay::finish(AttemptResult r) {
    r.map = settings_.map;
    r.pose = settings_.pose;
    r.charge = settings_.charge;
    r.wallSeconds = wallNow() - wallStart_;
    r.levelPoints = Saved::get(Keys::Level(BadLogic::nameMap));
    flying_.reset();
    waitFrames_ = 0;
    endScreenTime_ = 0;
    pending_ = r;
    // Only an attempt that reached its end screen has panels to close before its line.
    if (r.reset || r.timedOut || r.halted) publish();
    // A reset has no summary and thus no retry button to press, so the next attempt starts
    // straight from the play control.
    phase_ = r.reset ? Phase::Press : Phase::Retry;
}

void Autoplay::publish() {
    if (!pending_) return;
    AttemptResult r = *pending_;
    // Emptied before the result is handed on, so each attempt is recorded once however often the
    // callers ask.
    pending_.reset();
    r.coinBalance = CoinManager::coin;
    results_.push_back(r);
    if (onResult) onResult(r);
}

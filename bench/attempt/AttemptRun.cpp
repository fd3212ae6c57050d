#include "bench/attempt/AttemptRun.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "app/AttemptSession.h"
#include "bench/attempt/PerfControl.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StepClock.h"
#include "engine/time/Time.h"

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void PhaseFigures::add(const PhaseFigures& f) {
    frames += f.frames;
    wall += f.wall;
    cpu += f.cpu;
    real += f.real;
    game += f.game;
    box2d += f.box2d;
    steps += f.steps;
    stepFrameRatios.insert(stepFrameRatios.end(), f.stepFrameRatios.begin(), f.stepFrameRatios.end());
}

PhaseFigures AttemptRun::attempt() const {
    PhaseFigures f = charging;
    f.add(flight);
    return f;
}

void AttemptRun::add(const AttemptRun& r) {
    charging.add(r.charging);
    flight.add(r.flight);
    endScreen.add(r.endScreen);
    setUp.add(r.setUp);
    results.insert(results.end(), r.results.begin(), r.results.end());
}

namespace {

/// A fresh folder under the system temp folder for one session's settings file, removed with
/// everything in it: the game saves to a file, never the player's one here.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ragfall-attempt-run-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("could not make a scratch folder for the settings");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

PhaseFigures& phaseOf(AttemptRun& run, Autoplay::Phase phase, bool pressedOnce) {
    switch (phase) {
    case Autoplay::Phase::Charging: return run.charging;
    case Autoplay::Phase::Flying: return run.flight;
    case Autoplay::Phase::Retry: return run.endScreen;
    case Autoplay::Phase::Press: return pressedOnce ? run.endScreen : run.setUp;
    default: return run.setUp;
    }
}

} // namespace

AttemptRun playAttempts(const AttemptPlan& plan) {
    AttemptRun run;
    // Declared before the session so that the store is closed before its folder goes.
    ScratchFolder folder;
    AttemptSession::Options options{plan.map, 1};
    options.vehicle = plan.vehicle;
    options.neverDrawn = true;  // as the game's headless autoplay runs
    options.storeFile = folder.path() / "settings.sqlite";  // the game's saves write a file
    AttemptSession session(options);
    if (!session.ok()) return run;
    Autoplay play(AutoplaySettings{plan.map, plan.pose, plan.charge, plan.attempts});
    engine::PhysicsWorld& physics = session.world().system<engine::PhysicsWorld>();
    physics.setStepTiming(true);
    bool pressedOnce = false;
    for (bool more = true; more;) {
        // A frame belongs to the phase the driver was in when it began: the press lands in the
        // first charging frame, the end is seen in the last flight frame.
        const Autoplay::Phase phase = play.phase();
        pressedOnce = pressedOnce || phase == Autoplay::Phase::Charging;
        PhaseFigures& f = phaseOf(run, phase, pressedOnce);
        PerfControl::fromEnvironment().sample(phase == Autoplay::Phase::Flying);
        const double box2dBefore = physics.stepSeconds();
        const long stepsBefore = physics.stepCount();
        const double c0 = threadCpuSeconds();
        const double t0 = engine::stepClockSeconds();
        session.frame();
        const double frameWall = engine::stepClockSeconds() - t0;
        const double frameBox2d = physics.stepSeconds() - box2dBefore;
        f.wall += frameWall;
        f.cpu += threadCpuSeconds() - c0;
        f.real += engine::Time::unscaledDeltaTime();
        f.game += engine::Time::deltaTime();
        f.box2d += frameBox2d;
        f.steps += physics.stepCount() - stepsBefore;
        if (frameBox2d > 0) f.stepFrameRatios.push_back(frameWall / frameBox2d);
        ++f.frames;
        more = play.afterFrame(session.world());
    }
    PerfControl::fromEnvironment().sample(false);
    run.results = play.results();
    run.ok = !play.failed() && static_cast<int>(run.results.size()) == plan.attempts;
    return run;
}

/*
 * Answers every static timing call from one bound clock, or from a process-wide spare when none is
 * bound. beginFrame advances scaled and unscaled time once per frame; between beginFixedStep and
 * endFixedStep the delta and time reads switch to fixed values. The binding is a plain global with
 * no lock.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/Statics.h"
#include "engine/time/FrameClock.h"

namespace engine {
namespace {

FrameClock* g_bound = nullptr;

[[maybe_unused]] const bool kResetRegistered = (Statics::onReset([] { Time::reset(); }), true);

FrameClock& clock() {
    // Outside every world (tools, tests between worlds) a process clock answers.
    static FrameClock fallback;
    return g_bound ? *g_bound : fallback;
}

} // namespace

void FrameClock::beginFrame(float realDt) {
    // A 2 s hitch counts as a third of a second, so unscaledTime falls behind the wall clock after
    // one.
    unscaledDeltaTime = std::clamp(realDt, 0.0f, maximumDeltaTime);
    // Freezes are read only here, so freezing mid-frame leaves the current deltaTime as it was.
    deltaTime = freezes > 0 ? 0.0f : unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
}

void FrameClock::beginFixedStep() {
    inFixed = true;
    // Moves on before the step's own code runs: with default settings the first step reads 0.02,
    // not 0.
    fixedTime += fixedDeltaTime;
}

void FrameClock::setTimeScale(float scale) { timeScale = std::max(0.0f, scale); }

void FrameClock::setFixedDeltaTime(float seconds) { fixedDeltaTime = std::max(1e-4f, seconds); }

float Time::deltaTime() { return clock().inFixed ? clock().fixedDeltaTime : clock().deltaTime; }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(clock().inFixed ? clock().fixedTime : clock().time); }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(clock().unscaledTime); }
double Time::preciseTime() { return clock().time; }
double Time::preciseUnscaledTime() { return clock().unscaledTime; }
float Time::timeScale() { return clock().timeScale; }
void Time::setTimeScale(float scale) { clock().setTimeScale(scale); }
void Time::freeze() { ++clock().freezes; }
// Stops at zero, so a surplus unfreeze cannot cancel a later freeze.
void Time::unfreeze() { clock().freezes = std::max(0, clock().freezes - 1); }
bool Time::frozen() { return clock().freezes > 0; }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) { clock().setFixedDeltaTime(seconds); }
float Time::fixedTime() { return static_cast<float>(clock().fixedTime); }
long Time::frameCount() { return clock().frameCount; }
bool Time::inFixedStep() { return clock().inFixed; }

void Time::reset() { clock() = FrameClock{}; }

// Takes no ownership: the clock must stay alive while bound. Pass the returned pointer back to
// restore the earlier binding.
FrameClock* Time::use(FrameClock* clock) {
    FrameClock* previous = g_bound;
    g_bound = clock;
    return previous;
}

} // namespace engine

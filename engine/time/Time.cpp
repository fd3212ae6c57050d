#include "engine/time/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1, fixedDeltaTime = 0.02f;
    long frameCount = 0;
    int freezes = 0;
    bool inFixed = false;
};

State& state() {
    static State s;
    return s;
}

} // namespace

float Time::deltaTime() { return state().inFixed ? state().fixedDeltaTime : state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(state().inFixed ? state().fixedTime : state().time); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state().unscaledTime); }
double Time::preciseTime() { return state().time; }
double Time::preciseUnscaledTime() { return state().unscaledTime; }
float Time::timeScale() { return state().timeScale; }
void Time::setTimeScale(float scale) { state().timeScale = std::max(0.0f, scale); }
void Time::freeze() { ++state().freezes; }
void Time::unfreeze() { state().freezes = std::max(0, state().freezes - 1); }
bool Time::frozen() { return state().freezes > 0; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) { state().fixedDeltaTime = std::max(1e-4f, seconds); }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
long Time::frameCount() { return state().frameCount; }
bool Time::inFixedStep() { return state().inFixed; }

void Time::reset() { state() = State{}; }

void Time::beginFrame(float realDt) {
    State& s = state();
    s.unscaledDeltaTime = std::clamp(realDt, 0.0f, maximumDeltaTime);
    s.deltaTime = s.freezes > 0 ? 0.0f : s.unscaledDeltaTime * s.timeScale;
    s.unscaledTime += s.unscaledDeltaTime;
    s.time += s.deltaTime;
    ++s.frameCount;
}

void Time::beginFixedStep() {
    State& s = state();
    s.inFixed = true;
    s.fixedTime += s.fixedDeltaTime;
}

void Time::endFixedStep() { state().inFixed = false; }

} // namespace engine

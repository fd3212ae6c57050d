#include "engine/physics/StepClock.h"

#include <chrono>

#include <box2d/b2_timer.h>

namespace engine {

double stepClockSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace engine

// These take the place of the shared library's definitions (a program's own symbols come first
// when the library calls them), so b2World's profile reads 0 and costs nothing. PhysicsWorld
// references this file through stepClockSeconds, which keeps it in every program that steps.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

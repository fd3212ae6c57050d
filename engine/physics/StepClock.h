#pragma once
// The clock that times physics steps when asked (benchmarks, profiles). Box2D's own timers are
// switched off in StepClock.cpp: they read gettimeofday around every step, island and
// time-of-impact query for a profile nothing here reads, about 6 % of a step.

namespace engine {

/// Seconds on a monotonic clock.
double stepClockSeconds();

} // namespace engine

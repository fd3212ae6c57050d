#pragma once
// Frame timing as game code reads it: the clock of the world in use (each World owns one and
// its frame loop advances it); game code sets timeScale and fixedDeltaTime. Inside fixedUpdate,
// deltaTime reads fixedDeltaTime.

namespace engine {

class FrameClock;

class Time {
public:
    /// Scaled seconds of the current frame (of the current fixed step inside fixedUpdate).
    static float deltaTime();
    /// Real seconds of the current frame, capped at maximumDeltaTime.
    static float unscaledDeltaTime();
    /// Scaled seconds since start, at the beginning of this frame.
    static float time();
    /// Real seconds since start (virtual in headless runs).
    static float unscaledTime();
    static float realtimeSinceStartup();
    /// Double-precision clocks for timers that must not drift over long sessions.
    static double preciseTime();
    static double preciseUnscaledTime();
    static float timeScale();
    static void setTimeScale(float scale);
    /// While frozen (a full-screen ad covers the game) scaled time stands still whatever
    /// timeScale says: deltaTime reads 0 from the next frame on, no fixed step runs and scaled
    /// waits do not advance; real time goes on. timeScale keeps whatever game code sets meanwhile,
    /// so the last unfreeze leaves the game at the scale it chose. Counted: every freeze() needs
    /// its unfreeze().
    static void freeze();
    static void unfreeze();
    static bool frozen();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float fixedTime();
    static long frameCount();
    static bool inFixedStep();

    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    /// The clock in use back to its start values (tests).
    static void reset();

    /// Sends every call to `clock` (nullptr: the process clock); returns the one in use before.
    /// Worlds do this for themselves.
    static FrameClock* use(FrameClock* clock);
};

} // namespace engine

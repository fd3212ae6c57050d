#pragma once
// One world's frame timing. Each World owns one; Time's static reads go to the clock of the
// world in use (see World::Scope), so two worlds can run side by side at different time scales.
namespace engine {

class FrameClock {
public:
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    /// Starts a frame of `realDt` real (or virtual) seconds, capped at maximumDeltaTime.
    void beginFrame(float realDt);
    void beginFixedStep();
    void endFixedStep() { inFixed = false; }

    void setTimeScale(float scale);
    void setFixedDeltaTime(float seconds);

    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1, fixedDeltaTime = 0.02f;
    long frameCount = 0;
    /// Time::freeze() count: while above 0 scaled time stands still.
    int freezes = 0;
    bool inFixed = false;
};

} // namespace engine

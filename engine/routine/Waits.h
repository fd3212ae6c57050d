#pragma once
// What a routine can wait for. Scaled waits stretch under slow motion and stop at time scale 0;
// real-time waits do not. Each wait resumes in the frame phase the engine documents
// (fixed update after the physics step, timers after Update, end of frame after rendering).
#include <functional>

#include "engine/routine/Routine.h"

namespace engine {

class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

/// Resumes in the next frame, after Update.
class WaitForNextFrame {
public:
    WaitForNextFrame() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes after this frame was rendered.
class WaitForEndOfFrame {
public:
    WaitForEndOfFrame() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes after the next physics step and its contact callbacks.
class WaitForFixedUpdate {
public:
    WaitForFixedUpdate() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Checked once a frame after Update; resumes the first time the condition holds.
/// g++ 12 destroys a temporary condition twice when the routine is stopped while it waits: when
/// the condition captures anything with a destructor (a string, a shared pointer), name it first,
/// `auto ready = [s] {...}; co_await WaitUntil(ready);`.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const { return condition_(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
};

class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const { return !condition_(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
};

/// Lets code outside the engine's wait lists (web requests, async loads) resume a routine later,
/// on the main thread. Waking a routine that was stopped meanwhile does nothing.
class RoutineWaker {
public:
    RoutineWaker() = default;
    explicit RoutineWaker(Routine::Handle h);
    void wake() const;

private:
    std::weak_ptr<RoutineState> state_;
    unsigned serial_ = 0;
};

} // namespace engine

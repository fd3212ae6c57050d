#pragma once
// Timed routines: C++20 coroutines that game code writes as `Routine name() { co_await ...; }` and
// starts with Behaviour::startCoroutine. A routine runs at once up to its first wait; it belongs
// to the behaviour that started it and stops when that object is deactivated or destroyed.
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class Scheduler;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    /// `co_await otherRoutine()` runs it as a child of the same owner and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until, EndOfFrame, FixedUpdate, Child, External };

/// Book-keeping of one started routine; shared by the scheduler's wait lists and the owner.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Scheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    WaitKind wait = WaitKind::None;
    unsigned serial = 0;  // bumps at every suspension; stale wait-list entries are skipped
    long frame = 0;       // frame in which a next-frame wait was registered
    std::function<bool()> until;
    struct Waiter {
        std::shared_ptr<RoutineState> state;
        unsigned serial;
    };
    std::vector<Waiter> waiters;          // routines waiting for this one to end
    std::shared_ptr<RoutineState> child;  // started by `co_await routine()`; stops with this one
    bool running = false;
    bool finished = false;
    bool cancelled = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
};

/// Handle to a started routine: tells whether it still runs; `co_await` it to wait for its end.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const;
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle waiter);
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

} // namespace engine

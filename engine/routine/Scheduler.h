#pragma once
// Runs every started routine and resumes it when its wait is over. Timer waits sit in min-heaps,
// so a frame in which no timer is due costs O(1) however many routines are waiting.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Runs the routine at once up to its first wait. `owner` may be null (engine routines).
    std::shared_ptr<RoutineState> start(Routine routine, Behaviour* owner);
    /// start() in two halves, so an owner can record the routine before its first run.
    std::shared_ptr<RoutineState> create(Routine routine, Behaviour* owner);
    void run(const std::shared_ptr<RoutineState>& state) { resume(state); }
    /// Stops the routine (and the child it waits for); a running routine stops at its next wait.
    void stop(RoutineState& state);

    /// Frame phases, called by the World in frame order.
    void runFixedUpdate() {
        if (!fixed_.empty()) wakeList(fixed_, WaitKind::FixedUpdate);
    }
    void runFrame();
    void runEndOfFrame() {
        if (!endOfFrame_.empty()) wakeList(endOfFrame_, WaitKind::EndOfFrame);
    }

    // Used by the waits.
    void waitSeconds(RoutineState& s, double seconds, bool realtime);
    void waitNextFrame(RoutineState& s);
    void waitEndOfFrame(RoutineState& s);
    void waitFixedUpdate(RoutineState& s);
    void waitUntil(RoutineState& s, std::function<bool()> condition);
    /// Starts `child` for the same owner; returns false when it already ended (no suspension).
    bool waitChild(RoutineState& parent, Routine child);
    bool waitFor(RoutineState& waiter, RoutineState& target);
    void waitExternal(RoutineState& s);
    void resumeExternal(RoutineState& s, unsigned serial);

    std::size_t activeCount() const { return active_; }

private:
    struct Timer {
        double at;
        std::uint64_t order;
        unsigned serial;
        std::shared_ptr<RoutineState> state;
    };
    struct Entry {
        unsigned serial;
        std::shared_ptr<RoutineState> state;
    };
    static bool later(const Timer& a, const Timer& b) { return a.at > b.at || (a.at == b.at && a.order > b.order); }
    /// A min-heap of timers and the time its first one is due: a frame with nothing due reads
    /// one number, not the heap's storage.
    struct TimerHeap {
        std::vector<Timer> timers;
        double next = std::numeric_limits<double>::infinity();
    };

    void suspend(RoutineState& s, WaitKind kind);
    void resume(const std::shared_ptr<RoutineState>& s);
    void finish(const std::shared_ptr<RoutineState>& s);
    void wakeTimers(TimerHeap& heap, double now, WaitKind kind);
    void wakeList(std::vector<Entry>& list, WaitKind kind);
    /// The list's entries, leaving it empty for the waits that start meanwhile; hand the result
    /// back with recycle so that steady frames allocate nothing.
    std::vector<Entry> takeList(std::vector<Entry>& list);
    void recycle(std::vector<Entry>&& taken);
    static bool waiting(const RoutineState& s, unsigned serial, WaitKind kind) {
        return !s.cancelled && !s.finished && s.serial == serial && s.wait == kind;
    }

    TimerHeap scaled_, realtime_;
    std::vector<Entry> nextFrame_, endOfFrame_, fixed_, until_;
    std::vector<Entry> spare_;  // an empty buffer that keeps its capacity
    std::uint64_t order_ = 0;
    std::size_t active_ = 0;
};

} // namespace engine

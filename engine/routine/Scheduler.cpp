/*
 * Runs coroutines in steps. create() ties a coroutine frame to a shared RoutineState, and resume()
 * runs it until a co_await, whose await_suspend records the wait in the state and mostly queues it
 * in a list or timer heap. A later wake-up checks that the entry still matches the state's wait
 * and serial, then resumes it. Entries of ended routines are not searched for; they stay queued
 * and are skipped when their turn comes. finish() is the one place where a started routine's frame
 * is destroyed and its waiters are woken.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

namespace engine {

Scheduler::~Scheduler() {
    // Frames destroyed here may hold the last references to other states; drop lists first.
    scaled_.timers.clear();
    realtime_.timers.clear();
    nextFrame_.clear();
    endOfFrame_.clear();
    fixed_.clear();
    until_.clear();
}

// The routine runs to its first wait before this returns, so the returned state may already be
// finished.
std::shared_ptr<RoutineState> Scheduler::start(Routine routine, Behaviour* owner) {
    auto s = create(std::move(routine), owner);
    resume(s);
    return s;
}

std::shared_ptr<RoutineState> Scheduler::create(Routine routine, Behaviour* owner) {
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.release();
    // An empty Routine yields a finished state that is not counted in active_.
    if (!s->handle) {
        s->finished = true;
        return s;
    }
    // A raw pointer, so that the frame does not keep its own state alive; awaiters reach the
    // scheduler through it.
    s->handle.promise().state = s.get();
    s->scheduler = this;
    s->owner = owner;
    ++active_;
    return s;
}

void Scheduler::resume(const std::shared_ptr<RoutineState>& s) {
    if (s->finished) return;
    s->wait = WaitKind::None;
    s->running = true;
    s->handle.resume();
    s->running = false;
    // final_suspend leaves the ended frame in place, so done() can still be asked here and
    // finish() can destroy it. A routine cancelled while it ran is also finished here, whatever
    // wait it has just registered.
    if (s->cancelled || s->handle.done()) finish(s);
}

void Scheduler::finish(const std::shared_ptr<RoutineState>& s) {
    if (s->finished) return;
    // Set before the frame is destroyed, so a local's destructor that stops this routine again
    // returns at once.
    s->finished = true;
    s->wait = WaitKind::None;
    s->until = nullptr;
    if (s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
    --active_;
    // A child that is still waiting stops with its parent. The child then tries to wake its
    // waiters, but the parent's wait is already None, so the parent is not resumed. For a child
    // that has ended, stop() does nothing.
    if (std::shared_ptr<RoutineState> child = std::move(s->child)) stop(*child);
    // Moved to a local, so the routines resumed below cannot change the list being walked.
    std::vector<RoutineState::Waiter> waiters = std::move(s->waiters);
    for (RoutineState::Waiter& w : waiters)
        if (waiting(*w.state, w.serial, WaitKind::Child)) resume(w.state);
}

void Scheduler::stop(RoutineState& s) {
    if (s.finished || s.cancelled) return;
    s.cancelled = true;
    if (s.running) return;  // finished by resume() once the frame reaches its next wait
    finish(s.shared_from_this());
}

// Each wait gets a new serial, which makes older queue entries and wakers stale. If a waker made
// at serial 4 fires after the routine has moved on to serial 5, it no longer matches.
void Scheduler::suspend(RoutineState& s, WaitKind kind) {
    s.wait = kind;
    ++s.serial;
}

// A wait of 2.5 seconds begun at 10.0 is due at 12.5. The heap keeps the earliest timer in front,
// and its time is copied to heap.next so that a frame with nothing due costs a single comparison.
void Scheduler::waitSeconds(RoutineState& s, double seconds, bool realtime) {
    suspend(s, realtime ? WaitKind::RealSeconds : WaitKind::ScaledSeconds);
    double now = realtime ? Time::preciseUnscaledTime() : Time::preciseTime();
    TimerHeap& heap = realtime ? realtime_ : scaled_;
    heap.timers.push_back({now + seconds, order_++, s.serial, s.shared_from_this()});
    std::push_heap(heap.timers.begin(), heap.timers.end(), later);
    heap.next = heap.timers.front().at;
}

void Scheduler::waitNextFrame(RoutineState& s) {
    suspend(s, WaitKind::NextFrame);
    s.frame = Time::frameCount();
    nextFrame_.push_back({s.serial, s.shared_from_this()});
}

void Scheduler::waitEndOfFrame(RoutineState& s) {
    suspend(s, WaitKind::EndOfFrame);
    endOfFrame_.push_back({s.serial, s.shared_from_this()});
}

void Scheduler::waitFixedUpdate(RoutineState& s) {
    suspend(s, WaitKind::FixedUpdate);
    fixed_.push_back({s.serial, s.shared_from_this()});
}

void Scheduler::waitUntil(RoutineState& s, std::function<bool()> condition) {
    suspend(s, WaitKind::Until);
    s.until = std::move(condition);
    until_.push_back({s.serial, s.shared_from_this()});
}

// The child runs at once, inside the parent's co_await. False means that it ended without waiting,
// and the parent then carries on without suspending.
bool Scheduler::waitChild(RoutineState& parent, Routine child) {
    std::shared_ptr<RoutineState> c = start(std::move(child), parent.owner);
    if (c->finished) return false;
    // The parent owns the child: nothing else may hold it while it waits on an outside wake.
    parent.child = c;
    return waitFor(parent, *c);
}

bool Scheduler::waitFor(RoutineState& waiter, RoutineState& target) {
    if (target.finished || target.cancelled) return false;
    suspend(waiter, WaitKind::Child);
    target.waiters.push_back({waiter.shared_from_this(), waiter.serial});
    return true;
}

void Scheduler::waitExternal(RoutineState& s) { suspend(s, WaitKind::External); }

void Scheduler::resumeExternal(RoutineState& s, unsigned serial) {
    if (waiting(s, serial, WaitKind::External)) resume(s.shared_from_this());
}

// Each timer is popped before its routine resumes, because that routine may push a new timer onto
// the same heap.
void Scheduler::wakeTimers(TimerHeap& heap, double now, WaitKind kind) {
    std::vector<Timer>& timers = heap.timers;
    while (!timers.empty() && timers.front().at <= now) {
        std::pop_heap(timers.begin(), timers.end(), later);
        Timer t = std::move(timers.back());
        timers.pop_back();
        if (waiting(*t.state, t.serial, kind)) resume(t.state);
    }
    // Infinity keeps runFrame from calling in for an empty heap.
    heap.next = timers.empty() ? std::numeric_limits<double>::infinity() : timers.front().at;
}

// Leaves the spare empty buffer in place of the list, so waits registered while the taken entries
// are walked go into a separate vector and cannot invalidate the loop.
std::vector<Scheduler::Entry> Scheduler::takeList(std::vector<Entry>& list) {
    return std::exchange(list, std::move(spare_));
}

// clear() releases the states but keeps the capacity, which saves an allocation on the next
// takeList.
void Scheduler::recycle(std::vector<Entry>&& taken) {
    taken.clear();
    spare_ = std::move(taken);
}

// A routine that waits on the same list again lands in the new one and is not resumed twice in one
// pass.
void Scheduler::wakeList(std::vector<Entry>& list, WaitKind kind) {
    std::vector<Entry> due = takeList(list);
    for (Entry& e : due)
        if (waiting(*e.state, e.serial, kind)) resume(e.state);
    recycle(std::move(due));
}

// Wakes next-frame waits first, then timers, then conditions. The order shows: a routine woken by
// the first step that goes on to a WaitUntil has its condition tested in this same call.
void Scheduler::runFrame() {
    if (!nextFrame_.empty()) {
        const long frame = Time::frameCount();
        std::vector<Entry> due = takeList(nextFrame_);
        for (Entry& e : due) {
            if (!waiting(*e.state, e.serial, WaitKind::NextFrame)) continue;
            // A wait registered in frame 7 resumes in frame 8; if this runs again within frame 7,
            // the entry is queued once more.
            if (e.state->frame < frame)
                resume(e.state);
            else
                nextFrame_.push_back(std::move(e));
        }
        recycle(std::move(due));
    }
    const double scaledNow = Time::preciseTime(), realNow = Time::preciseUnscaledTime();
    if (scaledNow >= scaled_.next) wakeTimers(scaled_, scaledNow, WaitKind::ScaledSeconds);
    if (realNow >= realtime_.next) wakeTimers(realtime_, realNow, WaitKind::RealSeconds);
    if (!until_.empty()) {
        std::vector<Entry> due = takeList(until_);
        for (Entry& e : due) {
            if (!waiting(*e.state, e.serial, WaitKind::Until)) continue;
            // The condition may stop its own routine, which drops the stored copy: call a local one.
            std::function<bool()> condition = std::move(e.state->until);
            bool met = condition();
            // Checked again because the condition is game code and may have stopped this routine.
            if (!waiting(*e.state, e.serial, WaitKind::Until)) continue;
            if (met) {
                resume(e.state);
            } else {
                // The serial is unchanged, so the same entry stays valid for the next test.
                e.state->until = std::move(condition);
                until_.push_back(std::move(e));
            }
        }
        recycle(std::move(due));
    }
}

// ---- Routine, Coroutine and the waits ----

void Routine::promise_type::unhandled_exception() noexcept {
    // Rethrows the current exception to read its message. Afterwards the coroutine reaches its
    // final suspend, so resume() finishes it and its waiters continue as after a normal end.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::logError(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::logError("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

// Destroys the frame of a routine that was never started; once release() has been called the
// handle is null and the RoutineState owns the frame.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
    RoutineState& p = *parent.promise().state;
    return p.scheduler->waitChild(p, std::move(*this));
}

// The handle is still set only if the state was dropped without finish(), as when the scheduler's
// lists are cleared.
RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

// A default-constructed Coroutine counts as ended, so awaiting it does not suspend.
bool Coroutine::running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->cancelled;
}

void Coroutine::await_suspend(Routine::Handle waiter) {
    RoutineState& w = *waiter.promise().state;
    auto target = state_.lock();
    // await_ready said it runs; it cannot have ended in between on one thread.
    w.scheduler->waitFor(w, *target);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.scheduler->waitSeconds(s, seconds_, false);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.scheduler->waitSeconds(s, seconds_, true);
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.scheduler->waitNextFrame(s);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.scheduler->waitEndOfFrame(s);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.scheduler->waitFixedUpdate(s);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineState& s = *h.promise().state;
    s.scheduler->waitUntil(s, std::move(condition_));
}

void WaitWhile::await_suspend(Routine::Handle h) {
    RoutineState& s = *h.promise().state;
    s.scheduler->waitUntil(s, [c = std::move(condition_)] { return !c(); });
}

// The serial is read after waitExternal, which has just raised it. The state is held weakly, so a
// forgotten waker does not keep the routine alive.
RoutineWaker::RoutineWaker(Routine::Handle h) {
    RoutineState& s = *h.promise().state;
    s.scheduler->waitExternal(s);
    state_ = s.weak_from_this();
    serial_ = s.serial;
}

// Does nothing once the state is gone, and a second wake() fails the serial and wait check.
void RoutineWaker::wake() const {
    if (auto s = state_.lock()) s->scheduler->resumeExternal(*s, serial_);
}

} // namespace engine

/*
 * Checks how coroutines started on a Behaviour run, wait, end and get stopped. startCoroutine()
 * runs the body up to its first wait, and from then on world.frame() advances time and resumes
 * whatever is due, so the tests count frames to know when something must have happened. The
 * scheduler's active count shows whether finished or stopped routines were let go. Many bodies are
 * lambdas that capture by reference, so the lambda and the variables it uses must stay in scope
 * until the routine has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// At this step 0.05 s is three frames and 0.1 s is six, which is what the frame numbers expected
// below are built on.
constexpr float kFrame = 1.0f / 60.0f;

// The fixture hands out one shared host, created at the first host() call and so after SetUp() has
// reset the statics. Tests that name exact frames rely on Time::frameCount() starting from zero.
// Deactivating the host stops the routines it runs, so a test does that last or uses a separate
// object.
struct RoutineTest : ::testing::Test {
    void SetUp() override { Statics::resetAll(); }
    World world;
    Behaviour* host() {
        struct Host : Behaviour {};
        if (!host_) host_ = world.createGameObject("host")->addComponent<Host>();
        return host_;
    }
    Behaviour* host_ = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitAndResumesNextFrame) {
    std::vector<std::string> log;
    auto body = [&]() -> Routine {
        log.push_back("begin");
        co_await WaitForNextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount()));
    };
    // A frame passes before the start, so the routine begins in frame 1 and must not see its wait
    // end until frame 2.
    world.frame(kFrame);
    host()->startCoroutine(body());
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    world.frame(kFrame);
    EXPECT_EQ(log.back(), "frame 2");
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
    std::vector<std::string> log;
    auto child = [&]() -> Routine {
        log.push_back("child begins");
        co_await WaitForSeconds(0.1f);
        log.push_back("child ends");
    };
    auto parent = [&]() -> Routine {
        // The child starts inside this co_await and the parent stays suspended until the child's
        // body has finished, not just until its first wait. The ten frames below leave room beyond
        // the child's six.
        co_await child();
        log.push_back("parent resumes");
    };
    Coroutine c = host()->startCoroutine(parent());
    EXPECT_TRUE(c.running());
    for (int i = 0; i < 10; ++i) world.frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"child begins", "child ends", "parent resumes"}));
    EXPECT_FALSE(c.running());
}

TEST_F(RoutineTest, WaitUntilAndAwaitingAHandle) {
    bool flag = false;
    int stage = 0;
    auto waiter = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        stage = 1;
    };
    Coroutine w = host()->startCoroutine(waiter());
    // Waits on the handle of a routine that is already running, rather than on a new one.
    auto watcher = [&]() -> Routine {
        co_await w;
        stage = 2;
    };
    host()->startCoroutine(watcher());
    for (int i = 0; i < 3; ++i) world.frame(kFrame);
    EXPECT_EQ(stage, 0);
    flag = true;
    // One frame has to carry the whole chain: the condition turns true, the waiter sets stage 1
    // and ends, and the watcher wakes in that same frame and sets stage 2.
    world.frame(kFrame);
    EXPECT_EQ(stage, 2);
}

TEST_F(RoutineTest, StopWhileWaitingAndStopFromInside) {
    int after = 0;
    auto longWait = [&]() -> Routine {
        co_await WaitForSeconds(0.05f);
        ++after;
    };
    Coroutine c = host()->startCoroutine(longWait());
    // Stopped before any frame has run. The ten frames that follow are well past the three the
    // wait needed, so a routine still queued would have shown up in after.
    host()->stopCoroutine(c);
    for (int i = 0; i < 10; ++i) world.frame(kFrame);
    EXPECT_EQ(after, 0);

    auto selfStop = [&]() -> Routine {
        host()->gameObject().setActive(false);  // stops this very routine at its next wait
        co_await WaitForNextFrame();
        ++after;
    };
    // Comes second because it leaves the shared host inactive. The body is still running when its
    // object is switched off, so it can only be dropped once it reaches the co_await; the active
    // count of zero then covers both routines.
    host()->startCoroutine(selfStop());
    for (int i = 0; i < 3; ++i) world.frame(kFrame);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.scheduler().activeCount(), 0u);
}

TEST_F(RoutineTest, FixedUpdateWaitResumesInsideTheFixedStep) {
    bool inFixed = false;
    auto body = [&]() -> Routine {
        co_await WaitForFixedUpdate();
        // Must be read inside the routine, since the flag describes the moment of waking and not
        // the state after the frame. The 0.03 s frame is long enough to contain a fixed step;
        // without one the wait would not end.
        inFixed = Time::inFixedStep();
    };
    host()->startCoroutine(body());
    world.frame(0.03f);
    EXPECT_TRUE(inFixed);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    auto bad = []() -> Routine {
        // The wait makes the throw happen inside world.frame() and not inside startCoroutine().
        // The second frame below shows that the world keeps running afterwards.
        co_await WaitForNextFrame();
        throw std::runtime_error("boom");
    };
    host()->startCoroutine(bad());
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_EQ(world.scheduler().activeCount(), 0u);
}

// Parameters live in the routine's frame; a lambda's captures would die with the lambda.
Routine waitThenRecord(std::vector<int>* order, int i) {
    // Due times lie three frames apart, for example 0.15 s for 3 and 0.2 s for 4, so rounding to
    // whole frames cannot swap two neighbours.
    co_await WaitForSeconds(0.05f * static_cast<float>(i));
    order->push_back(i);
}

TEST_F(RoutineTest, ManyTimersWakeInDeadlineOrder) {
    std::vector<int> order;
    // Started from the longest wait to the shortest, so waking in start order would give the
    // reverse of what is expected. The longest, 0.45 s, ends by frame 27 of the 40.
    for (int i = 9; i >= 0; --i) host()->startCoroutine(waitThenRecord(&order, i));
    for (int f = 0; f < 40; ++f) world.frame(kFrame);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Waits `seconds` (scaled or real) `times` times in a row, noting the frame of each wake.
Routine waitAndNote(std::vector<long>* frames, float seconds, int times, bool realtime) {
    // Each wait counts from the frame that woke the one before: two waits of 0.05 s started at
    // frame 6 end at frames 9 and 12.
    for (int i = 0; i < times; ++i) {
        if (realtime)
            co_await WaitForSecondsRealtime(seconds);
        else
            co_await WaitForSeconds(seconds);
        frames->push_back(Time::frameCount());
    }
}

// The scheduler keeps when its first timer is due beside each heap: every way the first timer
// changes (an earlier one added behind a late one, one added while timers wake, the heap
// emptied and refilled, real time running while scaled time stands) must move it.
TEST_F(RoutineTest, TimersWakeOnTimeHoweverTheFirstDueChanges) {
    std::vector<long> late, early, chain, refill, real, scaled;
    host()->startCoroutine(waitAndNote(&late, 1.0f, 1, false));
    for (int f = 0; f < 6; ++f) world.frame(kFrame);  // frames 1..6, 0.1 s
    host()->startCoroutine(waitAndNote(&early, 0.05f, 1, false));
    host()->startCoroutine(waitAndNote(&chain, 0.05f, 2, false));
    while (Time::frameCount() < 70) world.frame(kFrame);
    // Started at 0.1 s and due at 0.15 s, which is frame 9, although the timer already queued is
    // not due until frame 60. By frame 70 all three have fired and no timer is left.
    EXPECT_EQ(early, (std::vector<long>{9})) << "an earlier timer behind a later one";
    EXPECT_EQ(chain, (std::vector<long>{9, 12})) << "a timer added while timers wake";
    EXPECT_EQ(late, (std::vector<long>{60}));

    // Started at frame 70 and due three moving frames later. The scale drops to 0 before any of
    // them passes, so frames 71 to 76 do not count and the wait ends at 79. The real-time wait
    // ends at 73 regardless, and the 0.01 s one at 77, the first frame in which scaled time moves
    // again.
    host()->startCoroutine(waitAndNote(&refill, 0.05f, 1, false));
    Time::setTimeScale(0);
    host()->startCoroutine(waitAndNote(&real, 0.05f, 1, true));
    host()->startCoroutine(waitAndNote(&scaled, 0.01f, 1, false));
    for (int f = 0; f < 6; ++f) world.frame(kFrame);
    EXPECT_EQ(real, (std::vector<long>{73})) << "real time runs while scaled time stands";
    EXPECT_TRUE(refill.empty());
    EXPECT_TRUE(scaled.empty());
    Time::setTimeScale(1);
    for (int f = 0; f < 6; ++f) world.frame(kFrame);
    EXPECT_EQ(refill, (std::vector<long>{79})) << "the heap emptied and refilled";
    EXPECT_EQ(scaled, (std::vector<long>{77}));
}

// An outside event (a web reply, say) that resumes whoever waits on it.
struct OutsideEvent {
    // Holds a single waiter: a second routine awaiting the same event would replace the first
    // one's waker.
    RoutineWaker waker;
    struct Awaiter {
        explicit Awaiter(OutsideEvent* e) : event(e) {}
        // Suspends without checking whether the event has already happened, so wake() must come
        // after the wait has begun.
        bool await_ready() const noexcept { return false; }
        // Nothing is queued with a timer or a frame here; the stored waker is what resumes the
        // routine. The event is held by pointer and must outlive the wait.
        void await_suspend(Routine::Handle h) const { event->waker = RoutineWaker(h); }
        void await_resume() const noexcept {}
        OutsideEvent* event;
    };
    Awaiter operator co_await() { return Awaiter(this); }
};

Routine waitOutside(OutsideEvent* e, int* stage) {
    co_await *e;
    *stage = 1;
}

Routine wrapsOutsideWait(OutsideEvent* e, int* stage) {
    co_await waitOutside(e, stage);
    *stage = 2;
}

TEST_F(RoutineTest, NestedRoutineWaitingOnAnOutsideWakeStaysAlive) {
    OutsideEvent event;
    int stage = 0;
    host()->startCoroutine(wrapsOutsideWait(&event, &stage));
    world.frame(kFrame);
    // Both routines count as active: the inner one waits on the event and the outer one on the
    // inner. The frame before this gives the scheduler a chance to drop the inner one wrongly, as
    // nothing of its own would wake it.
    EXPECT_EQ(world.scheduler().activeCount(), 2u);
    // Resumes the inner routine and, when that ends, the outer one, all within this call: stage
    // reaches 2 without another frame.
    event.waker.wake();
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(world.scheduler().activeCount(), 0u);
}

Routine awaitHandle(Coroutine target, int* resumed) {
    co_await target;
    // Counts up the integer pointed to, so several waiters can share one counter.
    ++*resumed;
}

Routine sleepFor(float seconds, bool* done) {
    co_await WaitForSeconds(seconds);
    *done = true;
}

// Target and waiters run on different objects, so switching off the third object ends its waiter
// and leaves the target and the host's two waiters alone. The target needs six frames and gets
// twelve.
TEST_F(RoutineTest, EveryWaiterOfAHandleResumesAndStoppingOneLeavesTheTarget) {
    struct Other : Behaviour {};
    auto* other = world.createGameObject("other")->addComponent<Other>();
    bool targetDone = false;
    Coroutine target = other->startCoroutine(sleepFor(0.1f, &targetDone));
    int resumed = 0;
    host()->startCoroutine(awaitHandle(target, &resumed));
    host()->startCoroutine(awaitHandle(target, &resumed));

    struct Third : Behaviour {};
    auto* third = world.createGameObject("third")->addComponent<Third>();
    int thirdResumed = 0;
    third->startCoroutine(awaitHandle(target, &thirdResumed));
    third->gameObject().setActive(false);  // stops only the waiter, not the routine it waits for

    for (int i = 0; i < 12; ++i) world.frame(kFrame);
    EXPECT_TRUE(targetDone);
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(thirdResumed, 0);
}

TEST_F(RoutineTest, AConditionThatStopsItsOwnRoutineIsSafe) {
    std::string captured = "a capture long enough to live on the heap, not in the small buffer";
    int after = 0;
    auto body = [&]() -> Routine {
        // False when first checked as the wait begins; on the frame's check it stops its routine.
        auto stopsItself = [this, captured, checks = 0]() mutable {
            if (checks++ == 0) return false;
            host()->gameObject().setActive(false);
            // Reads a capture after the stop, so the condition must still be alive although its
            // routine has just been ended. It also returns true, which must not resume the
            // routine: after stays 0.
            return captured.size() > 1;
        };
        co_await WaitUntil(stopsItself);
        ++after;
    };
    host()->startCoroutine(body());
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.scheduler().activeCount(), 0u);
}

} // namespace

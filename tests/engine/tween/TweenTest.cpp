/*
 * Covers the life of a tween: timing on scaled and unscaled time, delay, loops, completion,
 * killing, and what happens when its target or scene goes away. A test starts tweens on objects of
 * the fixture's world, advances frames and checks values, callback counts and whether the handle
 * is still active. Callbacks often capture locals by reference, so tweens that could outlive a
 * loop iteration are stopped by destroying their object. Durations are mostly whole frame counts
 * at 60 frames per second, which lets a test name the exact frame in which something ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct TweenTest : ::testing::Test {
    TweenTest() { Statics::resetAll(); }
    ~TweenTest() override { Statics::resetAll(); }
    World world;
    // The object belongs to the world; the reference must not be used once the object has been
    // destroyed and freed.
    Transform& make(const char* name) { return world.createGameObject(name)->transform(); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
};

TEST_F(TweenTest, EasedMoveLandsExactlyOnItsEndInTheFrameItsTimeRunsOut) {
    struct Case {
        const char* name;
        bool unscaled;
        float timeScale;
        float duration;
        float dt;
        // The first frame at which the elapsed time reaches the duration. In the last row three
        // frames of 0.07 give 0.21 s, short of 0.25, and the fourth gives 0.28.
        int endFrame;  // 0: never moves
    } cases[] = {
        {"scaled", false, 1, 1, kFrame, 60},
        {"scaled, half speed", false, 0.5f, 1, kFrame, 120},
        {"scaled, stopped time", false, 0, 1, kFrame, 0},
        {"unscaled, half speed", true, 0.5f, 1, kFrame, 60},
        {"unscaled, stopped time", true, 0, 1, kFrame, 60},
        {"frames that do not divide the duration", false, 1, 0.25f, 0.07f, 4},
    };
    // The x value rises from start to end, so the loop below can check that it never steps back.
    // Values such as 4.1 have no exact binary form, which makes the exact comparison at the end
    // meaningful.
    const Vector3 start{1, 2, 0}, end{4.1f, -3.7f, 0.3f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is shared between rows, but the time scale must not carry over from the
        // previous one.
        Statics::resetAll();
        Time::setTimeScale(c.timeScale);
        Transform& t = make("mover");
        t.setPosition(start);
        int completed = 0;
        Tween tw = Tween::move(t, end, c.duration).ease(Ease::InOutCubic).setUpdate(c.unscaled).onComplete([&] {
            ++completed;
        });
        if (c.endFrame == 0) {
            frames(200, c.dt);
            EXPECT_EQ(t.position(), start);
            EXPECT_TRUE(tw.active());
            world.destroy(&t.gameObject());  // its callback points at this iteration's counter
            continue;
        }
        float lastX = start.x;
        // Stops one frame early: up to here the end must not be reached, and the next single frame
        // must both reach it and complete.
        for (int f = 1; f < c.endFrame; ++f) {
            world.frame(c.dt);
            float x = t.position().x;
            EXPECT_GE(x, lastX) << "frame " << f;
            EXPECT_LT(x, end.x) << "frame " << f << " is before the end";
            lastX = x;
        }
        EXPECT_EQ(completed, 0);
        world.frame(c.dt);
        EXPECT_EQ(t.position(), end) << "exactly the end value, no overshoot";
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tw.active());
        frames(30, c.dt);
        EXPECT_EQ(t.position(), end);
        EXPECT_EQ(completed, 1) << "fires once";
        world.destroy(&t.gameObject());
    }
}

TEST_F(TweenTest, DelayReadsTheStartWhenItEndsAndDelayedCallFiresOnce) {
    Transform& t = make("mover");
    int completed = 0, called = 0;
    Tween::moveLocal(t, {10, 0, 0}, 0.5f).delay(0.5f).onComplete([&] { ++completed; });
    // 0.25 s is frame 15, which the 10 and 5 frames below add up to.
    Tween::delayedCall(0.25f, [&] { ++called; });
    frames(10);
    t.setLocalPosition({5, 0, 0});  // moved by something else while the tween waits
    frames(5);
    EXPECT_EQ(called, 1);
    // Frame 30 in total. The start value is read now, not at creation, so the move runs from 5 to
    // 10 and passes 7.5 at frame 45.
    frames(15);  // 0.5 s: the delay is over, the tween starts from where the object is now
    EXPECT_NEAR(t.localPosition().x, 5, 1e-4f);
    frames(15);
    EXPECT_NEAR(t.localPosition().x, 7.5f, 1e-4f);
    frames(15);
    EXPECT_EQ(t.localPosition().x, 10);
    EXPECT_EQ(completed, 1);
    frames(60);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(called, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsKillWithCompleteSnapsToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "plain");
        Transform& t = make("mover");
        int completed = 0;
        Tween tw = Tween::scale(t, {3, 3, 3}, 1).onComplete([&] { ++completed; });
        // Halfway from the default scale 1 to 3 is 2.
        frames(30);
        Vector3 mid = t.localScale();
        EXPECT_NEAR(mid.x, 2, 1e-4f);
        // With true, the tween jumps to its end value and runs its completion callback; with
        // false, it stays at the current value and the callback is never called.
        tw.kill(complete);
        EXPECT_FALSE(tw.active());
        frames(60);
        EXPECT_EQ(t.localScale(), complete ? Vector3(3, 3, 3) : mid);
        EXPECT_EQ(completed, complete ? 1 : 0);
        tw.kill(true);
        EXPECT_EQ(completed, complete ? 1 : 0) << "a dead tween does not complete again";
    }
}

TEST_F(TweenTest, KillAllFindsEveryTweenOfAnObjectThroughItsTransformOrItself) {
    Transform& a = make("a");
    Transform& b = make("b");
    Tween::move(a, {1, 0, 0}, 1);
    Tween::rotate(a, {0, 0, 90}, 1);
    Tween ofB = Tween::move(b, {1, 0, 0}, 1);
    auto* group = a.gameObject().addComponent<CanvasGroup>();
    Tween fade = Tween::fade(*group, 0, 1);
    frames(1);
    // Passing true completes the tweens while killing them, so position and rotation are at their
    // ends afterwards. The fade targets the CanvasGroup component and is not counted here.
    EXPECT_EQ(Tween::killAll(a.gameObject(), true), 2) << "the transform shares its object's lifetime";
    EXPECT_EQ(a.position(), Vector3(1, 0, 0));
    EXPECT_NEAR(a.eulerAngles().z, 90, 1e-3f);
    EXPECT_TRUE(ofB.active());
    EXPECT_TRUE(fade.active()) << "a component has its own lifetime";
    EXPECT_EQ(Tween::killAll(*group), 1);
    EXPECT_EQ(Tween::killAll(b), 1);
    // The three calls found 2, 1 and 1 tweens, which accounts for the four created.
    EXPECT_EQ(world.system<TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, TweenOnADestroyedObjectStopsSilently) {
    Transform& t = make("doomed");
    auto* group = t.gameObject().addComponent<CanvasGroup>();
    int completed = 0;
    Tween move = Tween::move(t, {5, 5, 0}, 1).onComplete([&] { ++completed; });
    Tween fade = Tween::fade(*group, 0, 1).onComplete([&] { ++completed; });
    // A value tween has no target of its own and its setter uses a raw pointer, so link ties it to
    // the group; without the link it would go on writing to a destroyed component.
    Tween label = Tween::value(0, 1, 1, [group](float v) { group->interactable = v < 0.5f; }).link(*group);
    frames(20);
    world.destroy(&t.gameObject());
    EXPECT_FALSE(move.active()) << "inert at once";
    EXPECT_FALSE(label.active());
    frames(120);  // the object is freed at the end of the first of these frames
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(fade.active());
    // Completing through a stale handle must do nothing, neither write to the freed object nor
    // call back.
    move.kill(true);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.system<TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, CountUpShowsEveryWholeNumberOnceAndEndsOnTheTarget) {
    std::vector<std::string> shown;
    // 30 frames cover seven numbers, so several frames fall on the same one; the callback runs
    // only when the text changes.
    Tween::countUp(0, 6, 0.5f, [&](const std::string& s) { shown.push_back(s); }).setUpdate(true);
    // Set after the tween was created; it keeps running because setUpdate(true) puts it on
    // unscaled time.
    Time::setTimeScale(0);
    frames(60);
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));

    std::vector<float> values;
    // Counting downwards works too, and the last call delivers the exact end value. 0.1 s takes 6
    // of the 10 frames.
    Tween::value(2, -1, 0.1f, [&](float v) { values.push_back(v); }).setUpdate(true);
    frames(10);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), -1.0f);
}

TEST_F(TweenTest, LoopsRestartOrPlayBackAndCompleteAfterTheLast) {
    // One run lasts 30 frames, so frame 45 is the middle of the second run. Yoyo is on its way
    // back there, while Restart is going forward again from 0.
    struct Case {
        LoopType type;
        int loops;
        int atFrame;
        float x;
    } cases[] = {
        {LoopType::Yoyo, 2, 30, 1},    // end of the forward run
        {LoopType::Yoyo, 2, 45, 0.5f}, // halfway back
        {LoopType::Yoyo, 2, 60, 0},    // an even count ends where it started
        {LoopType::Restart, 3, 45, 0.5f},
        {LoopType::Restart, 3, 90, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.type == LoopType::Yoyo ? "yoyo " : "restart ") << c.loops << " at "
                                        << c.atFrame);
        Statics::resetAll();
        Transform& t = make("looper");
        int completed = 0;
        Tween::moveLocal(t, {1, 0, 0}, 0.5f).loops(c.loops, c.type).onComplete([&] { ++completed; });
        frames(c.atFrame);
        EXPECT_NEAR(t.localPosition().x, c.x, 1e-4f);
        // Completion belongs to the last loop only: frame 60 for two loops, frame 90 for three.
        EXPECT_EQ(completed, c.atFrame == 30 * c.loops ? 1 : 0);
        // Rows that stop mid-loop still have a live tween whose callback refers to this
        // iteration's counter, so the object goes before the counter does.
        world.destroy(&t.gameObject());
        frames(1);
    }
}

TEST_F(TweenTest, CompletionCallbacksCanChainTweensAndSceneLoadsDropUnlinkedOnes) {
    Transform& t = make("chain");
    // The second tween is created while the first is completing, at frame 30, and has exactly the
    // remaining 30 frames to finish. It starts from x = 1, where the first one ended.
    Tween::moveLocal(t, {1, 0, 0}, 0.5f).onComplete([&] { Tween::moveLocal(t, {1, 1, 0}, 0.5f); });
    frames(60);
    EXPECT_EQ(t.localPosition(), Vector3(1, 1, 0));

    world.scenes().registerScene("Next", [](World&) {});
    int ticks = 0;
    // At 5 s this tween would have plenty of time left, so if it falls silent, the scene load must
    // be the cause.
    Tween::value(0, 1, 5, [&](float) { ++ticks; });
    frames(1);
    world.scenes().loadScene("Next");
    frames(1);  // the load happens at the end of this frame
    // Taken after the loading frame, because the setter may still run once before the load happens
    // at that frame's end.
    int before = ticks;
    frames(10);
    EXPECT_EQ(ticks, before) << "an unlinked tween cannot know its setter's objects survived";
}

} // namespace

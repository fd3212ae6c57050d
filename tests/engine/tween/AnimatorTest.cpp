/*
 * Exercises the Animator state machine on a panel with show and hide clips: triggers, clip ends,
 * events, enabling, rebinding and the per-world list of animators that need advancing. The fixture
 * builds one world and panel, counts end events through handlers, and offers helpers to run frames
 * and read scale and alpha. Tests set a trigger, run a chosen number of frames and compare pose,
 * state and counters. The frame counts follow from clip lengths at 60 frames per second, so
 * changing a stock clip's length shifts them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct AnimatorTest : ::testing::Test {
    AnimatorTest() {
        Statics::resetAll();
        panel = world.createGameObject("Panel");
        // Placed before the animator is added and away from the origin, so a clip that disturbs
        // the position is noticed.
        panel->transform().setLocalPosition({100, 50, 0});
        anim = panel->addComponent<Animator>();
        anim->setupPanel("popup show", "popup hide", "endShow", "endHide");
        anim->on("endShow", [this] { ++endShows; });
        anim->on("endHide", [this] { ++endHides; });
    }
    // Several tests change the global time scale; resetting here keeps it from leaking into
    // whatever runs next.
    ~AnimatorTest() override { Statics::resetAll(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    // The popup clips scale evenly, so one axis stands for the whole scale.
    float scale() const { return panel->transform().localScale().x; }
    float alpha() const {
        auto* g = panel->getComponent<CanvasGroup>();
        return g ? g->alpha : 1.0f;
    }

    World world;
    GameObject* panel;
    Animator* anim;
    int endShows = 0, endHides = 0;
};

TEST_F(AnimatorTest, ShowPlaysThePopupClipOnUnscaledTimeAndFiresItsEndOnce) {
    // The panel must still play with game time stopped, because an animator uses unscaled time
    // unless told otherwise.
    Time::setTimeScale(0);  // the game is paused behind the panel
    frames(1);
    EXPECT_EQ(anim->currentState(), "idle");
    anim->setTrigger("show");
    EXPECT_EQ(anim->currentState(), "show");
    EXPECT_NEAR(scale(), 0.8f, 1e-6f) << "the first pose is applied at once";
    EXPECT_EQ(alpha(), 0) << "a canvas group was added for the fade";

    float highest = 0;
    // 20 frames are 0.333 s, just short of the 0.35 s clip, so the end event must not have fired
    // yet.
    for (int f = 0; f < 20; ++f) {
        frames(1);
        highest = std::max(highest, scale());
    }
    EXPECT_EQ(endShows, 0);
    frames(1);  // 21 frames = 0.35 s
    EXPECT_EQ(scale(), 1) << "ends exactly on the rest scale";
    EXPECT_EQ(alpha(), 1);
    // The back-out curve is at about 1.0877 halfway, which puts the scale at 0.8 + 0.2 * 1.0877,
    // or about 1.0175. The peak is tracked over the frames because the end pose no longer shows
    // it.
    EXPECT_GT(highest, 1.015f) << "back-out overshoots on the way";
    EXPECT_EQ(endShows, 1);
    EXPECT_TRUE(anim->clipEnded());
    frames(60);
    EXPECT_EQ(endShows, 1) << "the end event fires once";
    EXPECT_EQ(panel->transform().localPosition(), Vector3(100, 50, 0)) << "position is not part of the clip";

    anim->setTrigger("hide");
    frames(15);
    EXPECT_EQ(endHides, 1);
    EXPECT_NEAR(scale(), 0.8f, 1e-6f);
    EXPECT_EQ(alpha(), 0);
}

TEST_F(AnimatorTest, DisabledItIgnoresTriggersAndFreezesThenResumes) {
    anim->setEnabled(false);
    // The trigger is dropped, not stored: the state is still "idle" afterwards, and the trigger
    // has to be set again once the animator is enabled.
    anim->setTrigger("show");
    frames(30);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_EQ(scale(), 1);
    EXPECT_EQ(endShows, 0);

    anim->setEnabled(true);
    anim->setTrigger("show");
    frames(10);
    float frozen = scale();
    anim->setEnabled(false);
    frames(30);
    EXPECT_EQ(scale(), frozen) << "nothing advances";
    EXPECT_EQ(endShows, 0);
    anim->setEnabled(true);
    // 10 frames before the pause and 11 after make the 21 the clip needs; the 30 disabled frames
    // count for nothing.
    frames(11);
    EXPECT_EQ(scale(), 1);
    EXPECT_EQ(endShows, 1);
}

TEST_F(AnimatorTest, RebindRestoresTheRestPoseAndRestartsFromTheDefaultState) {
    anim->setTrigger("show");
    frames(10);
    // Makes sure the fade is really halfway, otherwise the restored values after rebind would
    // prove nothing.
    ASSERT_LT(alpha(), 1);
    anim->rebind();
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_EQ(scale(), 1);
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(anim->stateTime(), 0);

    anim->setTrigger("show");
    EXPECT_NEAR(scale(), 0.8f, 1e-6f) << "plays again from its start";
    frames(21);
    // One end event in total: the show cut short by rebind fired none.
    EXPECT_EQ(endShows, 1);

    // An object switched off mid-clip starts over from the default state when it returns.
    anim->setTrigger("hide");
    frames(5);
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_EQ(scale(), 1);
    // Long enough for the hide clip to have ended, had it resumed where it was interrupted.
    frames(30);
    EXPECT_EQ(endHides, 0);
}

// A component on the animator's own object that is told each event's handler name, for clip events
// and state end events alike.
struct Receiver : Behaviour, Animator::EventReceiver {
    std::vector<std::string> seen;
    void onAnimationEvent(const std::string& handler) override { seen.push_back(handler); }
};

TEST_F(AnimatorTest, TimedAndEndEventsReachHandlersAndReceiversAndCanChangeTheState) {
    auto* receiver = panel->addComponent<Receiver>();
    // An event time of -1 means the end of the clip, here 0.5 s or 30 frames. The other event
    // falls at 0.25 s, frame 15.
    Animator::Clip blink{"blink",
                         {{Animator::Property::Alpha, {1, 1, 1}, {0, 0, 0}, 0, 0.5f, Ease::Linear}},
                         {{0.25f, "half"}, {-1, "done"}},
                         false};
    anim->addClip(blink);
    // After the clip the state would move on to "idle", but its end event fires first and gives a
    // handler the chance to prevent that.
    anim->addState({"blink", "blink", "idle", "disableAnim"});
    anim->addTransition("idle", "blink", "blink");
    int disabled = 0;
    anim->on("disableAnim", [&] {
        ++disabled;
        // Disabling from inside an event is allowed and takes effect before the pending move to
        // the next state.
        anim->setEnabled(false);
    });
    anim->setTrigger("blink");
    frames(15);
    EXPECT_EQ(receiver->seen, (std::vector<std::string>{"half"}));
    // Added between two events, this one shows that the set of receivers is not fixed when the
    // first event fires.
    auto* late = panel->addComponent<Receiver>();
    frames(15);
    EXPECT_EQ(receiver->seen, (std::vector<std::string>{"half", "done", "disableAnim"}));
    EXPECT_EQ(late->seen, (std::vector<std::string>{"done", "disableAnim"})) << "added since the last event";
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(anim->enabled());
    EXPECT_EQ(anim->currentState(), "blink") << "the disabling handler stopped the move to the next state";

    anim->setEnabled(true);
    frames(1);
    EXPECT_EQ(anim->currentState(), "blink") << "an ended clip holds";
    // Playing the state it is already in restarts the clip from the beginning, so the end event
    // fires a second time.
    anim->play("blink");
    frames(30);
    EXPECT_EQ(disabled, 2);
}

TEST_F(AnimatorTest, LoopingDefaultClipPlaysWhileEnabledAndRebindSettlesIt) {
    // The too-few-coins shake: enabled for a moment, then rebound and switched off.
    auto* hud = world.createGameObject("Hud");
    hud->transform().setLocalPosition({0, 300, 0});
    auto* shake = hud->addComponent<Animator>();
    // The only state is also the default, so being enabled is enough to make it play.
    shake->addState({"shake", "shake", "", ""});
    shake->setEnabled(false);
    frames(5);
    EXPECT_EQ(hud->transform().localPosition(), Vector3(0, 300, 0));
    shake->setEnabled(true);
    float furthest = 0;
    for (int f = 0; f < 27; ++f) {
        frames(1);
        // A shake swings back through the centre, so the last frame says little; the largest
        // excursion is kept instead.
        furthest = std::max(furthest, std::fabs(hud->transform().localPosition().x));
    }
    EXPECT_GT(furthest, 5.0f);
    EXPECT_EQ(shake->currentState(), "shake");
    EXPECT_FALSE(shake->clipEnded()) << "a loop never ends";
    // Rebind first returns the object to its rest position; disabling right after keeps the
    // default state from shaking it again.
    shake->rebind();
    shake->setEnabled(false);
    frames(10);
    EXPECT_EQ(hud->transform().localPosition(), Vector3(0, 300, 0));
}

TEST_F(AnimatorTest, ScaledTimeClipsStopWithTheGame) {
    anim->useUnscaledTime = false;
    Time::setTimeScale(0);
    anim->setTrigger("show");
    // Setting the trigger still applied the first pose, but 60 frames of stopped time add nothing,
    // so the full 21 frames are needed after the scale returns to 1.
    frames(60);
    EXPECT_NEAR(scale(), 0.8f, 1e-6f);
    Time::setTimeScale(1);
    frames(21);
    EXPECT_EQ(endShows, 1);
}

// Only animators with something to advance are listed. Entering a state with a clip lists them at
// once, and they drop off again when the clip ends, when a state has no clip or when they are
// disabled.
TEST_F(AnimatorTest, RestingAnimatorsLeaveTheFrameLoopUntilAStateIsEnteredOrAdded) {
    frames(1);
    EXPECT_EQ(Animator::listedCount(world), 0u) << "an idle panel has nothing to advance";
    anim->setTrigger("show");
    EXPECT_EQ(Animator::listedCount(world), 1u);
    frames(30);
    EXPECT_EQ(endShows, 1);
    EXPECT_TRUE(anim->clipEnded());
    EXPECT_EQ(Animator::listedCount(world), 0u) << "an ended clip holds its pose off the list";

    // The state it rests in gains a clip: it plays without a trigger.
    anim->play("idle");
    frames(1);
    // Using the name of an existing state redefines it. The animator must notice that its current
    // state now has work and list itself again.
    anim->addState({"idle", "pulse", "", ""});
    frames(10);
    EXPECT_NE(scale(), 1.0f);

    // Switched off and on again while resting: back on the list only while it has work.
    anim->play("hide");
    anim->setEnabled(false);
    frames(1);
    EXPECT_EQ(Animator::listedCount(world), 0u);
    anim->setEnabled(true);
    frames(30);
    EXPECT_EQ(endHides, 1) << "a re-enabled animator finishes its clip";
}

// The visiting order within a frame is creation order, not the order of joining the list. A
// handler can therefore start an animator that still gets this frame's time, or one whose turn has
// passed.
TEST_F(AnimatorTest, AHandlerWakesLaterAnimatorsInTheSamePassAndEarlierOnesInTheNext) {
    // Created in the order earlier, caller, later: the caller's end handler shows the other two.
    auto make = [&](const char* name) {
        auto* a = world.createGameObject(name)->addComponent<Animator>();
        a->setupPanel("popup show", "popup hide", "endShow", "");
        return a;
    };
    // The fixture's animator was made in the constructor, before the two below, which puts it
    // first.
    Animator* earlier = anim;
    Animator* caller = make("Caller");
    Animator* later = make("Later");
    caller->on("endShow", [&] {
        earlier->setTrigger("show");
        later->setTrigger("show");
    });
    frames(1);
    caller->setTrigger("show");
    // The limit of 60 frames turns a clip that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 60 && !caller->clipEnded(); ++i) frames(1);
    ASSERT_TRUE(caller->clipEnded());
    // The trigger entered the state, but no time has been added to it yet.
    EXPECT_EQ(earlier->stateTime(), 0.0f) << "visited before the handler ran: it starts next frame";
    EXPECT_NEAR(later->stateTime(), kFrame, 1e-6f) << "visited after the handler ran: it starts this frame";
    frames(1);
    EXPECT_NEAR(earlier->stateTime(), kFrame, 1e-6f);
}

} // namespace

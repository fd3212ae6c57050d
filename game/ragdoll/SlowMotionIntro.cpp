/*
 * Sets the global time scale and physics step on each unpaused update, chosen from the flags
 * locked and slow. startSlow sets locked and starts deepen, which sets slow after a real-time
 * wait; update picks up either change the next time it runs.
 */
#include "game/ragdoll/SlowMotionIntro.h"

#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "game/ragdoll/BadLogic.h"
#include "game/screens/PanelAnimator.h"

float SlowMotionIntro::stepFor(float scale) {
    // With a longest frame of 0.32 s and scale 2, the step is 0.32 * 2 / 64 = 0.01, and the scaled
    // frame of 0.64 s holds 64 of them.
    return engine::Time::maximumDeltaTime * scale / static_cast<float>(kMaxStepsPerFrame);
}

void SlowMotionIntro::awake() {
    Instance.claim(*this);
    slow = false;
}

void SlowMotionIntro::onDestroy() {
    Instance.release(*this);
    // The next scene starts from the normal pace, not from the intro's near-freeze.
    engine::Time::setTimeScale(1);
    engine::Time::setFixedDeltaTime(0.02f);
}

void SlowMotionIntro::update() {
    if (BadLogic::pause) return;
    // slow is tested first because locked stays true after the deeper phase begins.
    const float scale = slow ? kSlowScale : locked ? kLockedScale : kIntroScale;
    engine::Time::setTimeScale(scale);
    engine::Time::setFixedDeltaTime(stepFor(scale));
}

void SlowMotionIntro::startSlow() {
    if (locked) return;
    locked = true;
    startCoroutine(deepen());
    if (anim) anim->show();
}

engine::Routine SlowMotionIntro::deepen() {
    // The wait counts real time: at scale 0.001, one second of game time would take about 1000
    // real seconds.
    co_await engine::WaitForSecondsRealtime(duration);
    if (!slow) slow = true;
}

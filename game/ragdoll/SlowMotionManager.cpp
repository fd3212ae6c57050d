/*
 * Sets the time scale and physics step on each unpaused update, and times the slow phase by
 * counting hits. _SlowOnHit raises countSlowOnHit and starts slowPhase, which compares it with
 * countSlowOnHitLate, the count at its previous check, to decide whether to end.
 */
#include "game/ragdoll/SlowMotionManager.h"

#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "game/ragdoll/BadLogic.h"

using engine::Time;

namespace {
constexpr float kBaseFixedStep = 0.02f;
}

void SlowMotionManager::awake() { Instance.claim(*this); }

void SlowMotionManager::onDestroy() {
    Instance.release(*this);
}

void SlowMotionManager::update() {
    if (BadLogic::pause) return;
    Time::setTimeScale(slowOnHit ? timeSacleOnHit : timeScale);
    // At scale 0.3 the step is 0.3 * 0.02 = 0.006.
    Time::setFixedDeltaTime(Time::timeScale() * kBaseFixedStep);
}

void SlowMotionManager::_SlowOnHit() {
    ++countSlowOnHit;
    // Hits during a slow phase only raise the counter, so a single coroutine runs at a time.
    if (slowOnHit) return;
    slowOnHit = true;
    countSlowOnHitLate = countSlowOnHit;
    startCoroutine(slowPhase(realtimeCDOnHit));
}

engine::Routine SlowMotionManager::slowPhase(float realSeconds) {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(realSeconds);
        // Equal counts mean no hit came during the wait. With a wait of 1 s and hits at 0 and 0.4
        // s, the check at 1 s sees 1 against 2 and waits again, so the phase ends at 2 s.
        if (countSlowOnHitLate == countSlowOnHit) {
            countSlowOnHit = countSlowOnHitLate = 0;
            slowOnHit = false;
            co_return;
        }
        countSlowOnHitLate = countSlowOnHit;
    }
}

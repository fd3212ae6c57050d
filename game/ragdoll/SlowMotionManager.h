#pragma once
// Owns the game's time scale during an attempt: normal speed, or a short slow phase after a bone
// breaks that lasts until `realtimeCDOnHit` real seconds pass without another break. The physics
// step shrinks with the time scale, so the simulation keeps 50 steps per real second.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

class SlowMotionManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<SlowMotionManager> Instance;

    int countSlowOnHitLate = 0;
    int countSlowOnHit = 0;
    bool slowOnHit = false;
    float realtimeCDOnHit = 1;
    float timeSacleOnHit = 0.3f;
    float timeScale = 1;
    /// What content may set: a time scale of 0 or below stops the clock the attempt waits on,
    /// and a huge one makes a frame step for ever.
    static constexpr double kMinTimeScale = 0.05, kMaxTimeScale = 4;
    static constexpr double kMinOnHit = 0.01, kMaxOnHit = 1;
    static constexpr double kMaxCooldown = 30;  // real seconds

    void awake() override;
    void update() override;
    void onDestroy() override;

    void _SlowOnHit();

private:
    engine::Routine slowPhase(float realSeconds);
};

#pragma once
// The menu intro's clock: double speed until the intro trigger fires, then time nearly stops
// (0.001) while the title panel comes in, and after `duration` real seconds stops a little less
// deeply (0.002). Physics keeps stepping in small steps so the freeze still moves smoothly, but
// never at a zero step and never more than kMaxStepsPerFrame steps in one frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/routine/Routine.h"

class PanelAnimator;

class SlowMotionIntro : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<SlowMotionIntro> Instance;

    static constexpr float kIntroScale = 2, kLockedScale = 0.001f, kSlowScale = 0.002f;
    /// Physics steps one frame may run, even after a long frame (capped at Time::maximumDeltaTime).
    static constexpr int kMaxStepsPerFrame = 64;

    bool slow = false;
    /// Real seconds between the trigger and the deeper freeze.
    float duration = 1;
    engine::Ref<PanelAnimator> anim;
    bool locked = false;

    void awake() override;
    void update() override;
    void onDestroy() override;

    /// Starts the freeze; only the first call acts.
    void startSlow();
    /// The physics step for time scale `scale`: the longest frame spread over kMaxStepsPerFrame.
    static float stepFor(float scale);

private:
    engine::Routine deepen();
};

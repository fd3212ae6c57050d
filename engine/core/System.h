#pragma once
// An engine module that takes part in the frame (physics, rendering, tweens, audio). The World
// owns its systems and calls them in frame order; within a phase, lower order() runs first.
#include <cstdint>

namespace engine {

class System {
public:
    virtual ~System() = default;
    virtual int order() const { return 0; }
    // The per-frame hooks' empty defaults note that they were not overridden, so the frame loop
    // stops calling them; an override must not call these base versions.
    /// Phase 1: poll input and deliver pointer events.
    virtual void onInput() { shed(kInput); }
    /// Phase 2, once per fixed step after every fixedUpdate: step and report contacts.
    virtual void onFixedStep(float) { shed(kFixedStep); }
    /// Phase 5, after every lateUpdate: tweens, camera follow, animators, particles.
    virtual void onLateUpdate() { shed(kLateUpdate); }
    /// Phase 6.
    virtual void onRender() { shed(kRender); }
    /// A scene is about to be torn down (its objects are destroyed right after).
    virtual void onSceneUnload() {}

    /// The phases, as sleep and wake name them.
    static constexpr std::uint8_t kInput = 1, kFixedStep = 2, kLateUpdate = 4, kRender = 8;

protected:
    /// Leaves the phase (a k* bit) until wake: for a system with nothing to do there for a while
    /// (no output to draw, no voice playing). Both take effect from the phase's next run, so a
    /// system woken while its phase runs is first called in the next frame's.
    void sleep(std::uint8_t phase) { setAsleep(asleep_ | phase); }
    void wake(std::uint8_t phase) { setAsleep(asleep_ & ~phase); }

private:
    friend class World;
    void shed(std::uint8_t hook) {
        skipped_ |= hook;
        ++sheds_;
    }
    void setAsleep(std::uint8_t asleep) {
        if (asleep == asleep_) return;
        asleep_ = asleep;
        ++sheds_;
    }
    std::uint8_t skipped_ = 0;  // the hooks found not overridden
    std::uint8_t asleep_ = 0;   // the phases left by sleep
    // Bumps whenever a system leaves or rejoins a phase: the phases' lists check it.
    static inline std::uint64_t sheds_ = 0;
};

} // namespace engine

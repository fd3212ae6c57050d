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

private:
    friend class World;
    static constexpr std::uint8_t kInput = 1, kFixedStep = 2, kLateUpdate = 4, kRender = 8;
    void shed(std::uint8_t hook) {
        skipped_ |= hook;
        ++sheds_;
    }
    std::uint8_t skipped_ = 0;  // the hooks found not overridden
    // Bumps whenever any system is found not to override a hook: the phases' lists check it.
    static inline std::uint64_t sheds_ = 0;
};

} // namespace engine

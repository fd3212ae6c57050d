#pragma once
// An engine module that takes part in the frame (physics, rendering, tweens, audio). The World
// owns its systems and calls them in frame order; within a phase, lower order() runs first.

namespace engine {

class System {
public:
    virtual ~System() = default;
    virtual int order() const { return 0; }
    /// Phase 1: poll input and deliver pointer events.
    virtual void onInput() {}
    /// Phase 2, once per fixed step after every fixedUpdate: step and report contacts.
    virtual void onFixedStep(float) {}
    /// Phase 5, after every lateUpdate: tweens, camera follow, animators, particles.
    virtual void onLateUpdate() {}
    /// Phase 6.
    virtual void onRender() {}
    /// A scene is about to be torn down (its objects are destroyed right after).
    virtual void onSceneUnload() {}
};

} // namespace engine

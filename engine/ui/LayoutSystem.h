#pragma once
// Runs the UI layout once a frame in phase 5, before the tweens and animators: every outermost
// layout group or content-size fitter lays out its subtree top-down (a fitter sizes its element,
// a group places its children, then the same for each child). rebuild() does it at once for a
// subtree, for builders and tests that read the layout before the next frame.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class Behaviour;
class RectTransform;
class World;

class LayoutSystem final : public System {
public:
    explicit LayoutSystem(World&) {}
    int order() const override { return 5; }
    void onLateUpdate() override;

    void add(Behaviour& driver);
    /// Lays out `root` and everything below it now.
    static void rebuild(RectTransform& root);

private:
    std::vector<Ref<Behaviour>> drivers_;
};

} // namespace engine

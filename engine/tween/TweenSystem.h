#pragma once
// Runs every tween in phase 5 of the frame, after LateUpdate. Tweens created while the system is
// updating (in a completion callback) start in the next frame. A scene unload stops the tweens
// that are not linked to an object (their setters may point into the scene); linked tweens stop
// with their objects.
#include <memory>
#include <vector>

#include "engine/core/System.h"

namespace engine {

struct Lifetime;
class World;
struct TweenState;

class TweenSystem final : public System {
public:
    explicit TweenSystem(World&) {}
    int order() const override { return 10; }
    void onLateUpdate() override;
    void onSceneUnload() override;

    void add(std::shared_ptr<TweenState> tween);
    /// Finishes a tween now: with `complete`, at its end value and with its callback.
    static void finish(TweenState& tween, bool complete);
    int killAll(const Lifetime* target, bool complete);
    std::size_t activeCount() const;

private:
    void advance(TweenState& tween, double dt);
    std::vector<std::shared_ptr<TweenState>> tweens_;
    std::vector<std::shared_ptr<TweenState>> incoming_;
    bool updating_ = false;
};

} // namespace engine

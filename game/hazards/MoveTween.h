#pragma once
// A prop that tweens into place whenever it becomes active: `move` slides in from `point`'s local
// position, `scale` pops up from `start` after `delayTime` (playing its sound once). The attempt
// reset re-activates it, so every attempt sees the same entrance.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
}

enum class TypeTween : int { move = 0, scale = 1, ffdfd = 2 };

class MoveTween : public engine::Behaviour {
public:
    TypeTween type = TypeTween::move;
    /// Seconds the tween takes.
    float time = 1;
    /// Seconds before a scale-in starts.
    float delayTime = 0;
    engine::Ref<engine::Transform> point;
    engine::Ease ease = engine::Ease::OutQuad;
    engine::Vector3 start{0, 0, 0};

    void onEnable() override;
    void onDisable() override;
    /// Plays the entrance again from its beginning.
    void replay();

private:
    // Where the entrance ends: taken once, so a re-activation in the middle of a tween does not
    // move the prop's home to wherever the tween had got to.
    bool homeKnown_ = false;
    engine::Vector3 homePosition_;
    engine::Vector3 homeScale_;
};

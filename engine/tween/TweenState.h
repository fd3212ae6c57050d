#pragma once
// The book-keeping of one running tween, owned by the TweenSystem and reached from Tween handles.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

struct TweenState {
    /// The object the tween works on; once it is destroyed the tween stops without a callback.
    std::shared_ptr<Lifetime> link;
    bool linked = false;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;

    double clock = 0;  // seconds since creation, delay included
    bool finished = false;

    /// Writes the value at eased progress e. The first call (when the delay is over) reads the
    /// start value; e == 1 must write the end value exactly.
    std::function<void(float e)> apply;
    std::function<void()> complete;

    bool targetGone() const { return linked && (!link || !link->alive); }
};

} // namespace engine

#pragma once
// Keeps a world-space object under a UI rect: each frame it moves the object to the world point
// under the rect's centre and scales it so `unitsHigh` world units span the rect's height. The
// gallery shows its sprites and particles, drawn by the world pass, inside a card this way.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class WorldWindow final : public Behaviour {
public:
    Ref<RectTransform> window;
    float unitsHigh = 1;

    /// Moves the object now (also every frame, after LateUpdate).
    void follow();

    void start() override { follow(); }
    void lateUpdate() override { follow(); }
};

} // namespace engine

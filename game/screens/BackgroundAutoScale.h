#pragma once
// Stretches the sprite of its own object to cover the main camera's view: 0.05 s of real time
// after it starts, the sprite gets the scale that makes it exactly as wide (2o · W / H) and as high
// (2o) as the view, per axis unless `noneX` / `noneY` keep that axis at 1.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

class BackgroundAutoScale : public engine::Behaviour {
public:
    static constexpr float kDelay = 0.05f;

    bool noneX = false, noneY = false;
    /// The scales last computed for each axis.
    engine::Vector3 xWidth{1, 1, 1}, yHeight{1, 1, 1};

    void start() override;
    /// Scales the object now; does nothing without a sprite renderer, a sprite or a main camera.
    void autoScale();

private:
    engine::Routine scaleSoon();
};

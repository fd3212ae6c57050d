#pragma once
// A follower (class `bgAutomove`): every physics step it glides toward its target's x and y by
// the fraction `smoother` × the step, interpolating direction and length about the world origin
// separately, as a spherical interpolation does.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class bgAutomove : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    /// Fraction per second of the way to the target.
    float smoother = 2;

    void fixedUpdate() override;

    /// The spherical interpolation of two points about the origin by `t` (0..1).
    static engine::Vector3 slerp(engine::Vector3 a, engine::Vector3 b, float t);
};

#pragma once
// Launch marker of one pose: where the ragdoll's root starts, where the launch points, and (its
// own position) where the launch force is applied.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class DirectionAddForce : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> posEnd;
    /// Unit vector from this marker to posEnd, computed when the component is created.
    engine::Vector3 Direction;
    engine::Ref<engine::Transform> PosStart;

    void awake() override;
};

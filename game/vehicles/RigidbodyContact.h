#pragma once
// The joints that hold a seated rider on the vehicle (pelvis and hands); each tears off past
// `breakForceARM`, so a hard crash throws the rider.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class FixedJoint2D;
class Rigidbody2D;
}

class RigidbodyContact : public engine::Behaviour {
public:
    /// The rider's bones that hold on.
    static constexpr const char* kHoldingBones[] = {"arm_A (1)", "arm_B (1)"};

    std::vector<engine::Ref<engine::FixedJoint2D>> fixedJoint2DARM;
    float breakForceARM = 1200;

    /// Welds the rider's root and hands to `seat` (the vehicle body) and `hands` (the body the
    /// hands hold: the vehicle itself, a handle or an armrest).
    void attach(engine::Rigidbody2D& seat, engine::Rigidbody2D& hands);
    /// Lets go: every joint loses its body and is switched off.
    void release();
};

#pragma once
// Marks one breakable part of a vehicle: once its joint has been torn off it counts as broken,
// leaves the vehicle object with a clank and a burst of gear sparks, and keeps flying as a free
// body. A wheel hands its joint to the wheel's smoke.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class FixedJoint2D;
class WheelJoint2D;
}

class WheelScript : public engine::Behaviour {
public:
    bool isWheel = false;
    engine::Ref<engine::WheelJoint2D> wheelJoint2D;
    engine::Ref<engine::FixedJoint2D> fixedJoint2D;
    bool breaked = false;

    void start() override;
    void update() override;
    bool checkVehibreak() const { return breaked; }

private:
    bool jointGone() const;
    bool hadJoint_ = false;
};

#pragma once
// Wheel smoke on a vehicle: puffs while the wheel spins fast on the ground; the first moment the
// wheel leaves the ground the smoke is cut off for good (left behind, switched off after 1 s of
// real time).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class Transform;
class WheelJoint2D;
}

class SmokeSteamManager : public engine::Behaviour {
public:
    engine::Ref<engine::WheelJoint2D> wheel2D;
    engine::Ref<engine::ParticleSystem> parS;
    engine::Ref<engine::Transform> transCheck;
    /// The layer named "GROUND".
    int maskGround = -1;
    bool enablePars = false;
    /// Units below transCheck that still count as ground.
    static constexpr float kProbe = 0.25f;
    /// Joint speed (degrees per second, either way round) above which the wheel smokes.
    static constexpr float kSmokeSpeed = 10;
    static constexpr float kFadeSeconds = 1;

    void awake() override;
    void update() override;

private:
    engine::Routine cutOff();
};

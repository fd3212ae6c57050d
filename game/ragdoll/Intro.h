#pragma once
// The menu intro: seats the rider on the intro vehicle when created and, 0.8 s of real time
// later, drives it off. CheckIntro is the trigger ahead of it that starts the freeze.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
}
class VehiclesMovement;

class Intro : public engine::Behaviour {
public:
    static constexpr float kDriveDelay = 0.8f;
    engine::Ref<VehiclesMovement> vehiclesMovement;

    void awake() override;

private:
    engine::Routine drive();
};

class CheckIntro : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> pars;
    bool play = false;

    /// Anything but the "Default" layer starts the intro's freeze; the first one plays the particles.
    void onTriggerEnter2D(engine::Collider2D& other) override;
};

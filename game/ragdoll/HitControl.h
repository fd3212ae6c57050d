#pragma once
// Sits on a pooled effect: plays its particles when the object is activated and hands the object
// back to its pool (deactivates it) once they have finished.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

class HitControl : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> pars;

    void onEnable() override;
    void update() override;
    void onDisable() override;
};

#pragma once
// The fireworks behind the end-of-attempt screen. Started when the attempt ends; while the game
// is frozen behind the screen (time scale below 0.01) it advances its particles by real time
// itself (not in a world that is never drawn) and hides after 5 s; the next attempt hides it at
// once.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}

class FireworkScript : public engine::Behaviour {
public:
    /// Lives on a child so the script keeps running while the firework is hidden.
    engine::Ref<engine::ParticleSystem> fireWork;
    float timer = 0;
    bool play = false;
    engine::Ref<engine::SpriteRenderer> spr;
    static constexpr float kShowSeconds = 5;
    static constexpr float kFrozenScale = 0.01f;

    void update() override;

    void _Play();
    void resetGO();
};

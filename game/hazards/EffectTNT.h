#pragma once
// A blast: particles, a sound, a camera shake scaled by the blast, and a solid circle that grows
// by 0.1 units every physics step up to `maxRadius`, so the physics pushes overlapping bodies out
// of it once. The effect retires 5 s of real time after it started ("BOM" ones are destroyed).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class ParticleSystem;
}

class EffectTNT : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> parS;
    engine::Ref<engine::AudioSource> ads;
    engine::Ref<engine::CircleCollider2D> circleCollider2D;
    bool playing = false;
    /// Radius (units) at which the growth stops.
    float maxRadius = 3;
    static constexpr float kGrowthPerStep = 0.1f;
    static constexpr float kLifetime = 5;

    void awake() override;
    void fixedUpdate() override;
    /// A crate the growing blast reaches goes off too, so a row of crates chains in order.
    void onCollisionEnter2D(const engine::Collision2D& collision) override;

    /// Starts a blast where the effect stands.
    void Play();
    engine::Routine _delay();
    /// Stops a blast early and puts the effect away.
    void retire();
    /// The radius the content gave the circle: each blast grows from it.
    float startRadius() const { return startRadius_; }

private:
    float startRadius_ = 0;
};

#pragma once
// A blast: particles, a sound, a camera shake scaled by the blast, and a circle that grows by 0.1
// units every physics step up to `maxRadius`. The circle only senses: each body it reaches is
// pushed away once, harder the nearer the centre, and each crate it reaches goes off. A solid
// circle would press bodies into the level's immovable ground and trap them in its seams. The
// effect retires 5 s of real time after it started ("BOM" ones are destroyed).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class ParticleSystem;
class Rigidbody2D;
}

class EffectTNT : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> parS;
    engine::Ref<engine::AudioSource> ads;
    engine::Ref<engine::CircleCollider2D> circleCollider2D;
    bool playing = false;
    /// Radius (units) at which the growth stops.
    float maxRadius = 3;
    /// Outward speed (units/s) a body reached at the centre leaves with; one reached at the rim
    /// leaves at `rimShare` of it. A blast raises a body's outward speed to this, never past it,
    /// so chained blasts cannot fling a body faster and faster.
    float pushSpeed = 12;
    float rimShare = 0.4f;
    /// Upward tilt of the push (a unit of up added to the unit direction away from the centre):
    /// a blast on the floor throws bodies up and away rather than along the ground.
    float lift = 0.6f;
    static constexpr float kGrowthPerStep = 0.1f;
    static constexpr float kLifetime = 5;

    void awake() override;
    void fixedUpdate() override;
    /// Reached by the growing circle: a crate or a meteor goes off (a row of crates chains in
    /// order of distance), any other dynamic body is pushed once.
    void onTriggerEnter2D(engine::Collider2D& other) override;

    /// Starts a blast where the effect stands.
    void Play();
    engine::Routine _delay();
    /// Stops a blast early and puts the effect away.
    void retire();
    /// The radius the content gave the circle: each blast grows from it.
    float startRadius() const { return startRadius_; }
    /// The outward speed a body whose centre of mass is `distance` units from the centre gets.
    float pushSpeedAt(float distance) const;

private:
    void push(engine::Rigidbody2D& body);

    float startRadius_ = 0;
    /// Bodies this blast already pushed (a body with several colliders is pushed once).
    std::vector<engine::Ref<engine::Rigidbody2D>> pushed_;
};

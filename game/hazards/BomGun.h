#pragma once
// A turret that wakes when the ragdoll enters its trigger zone during an attempt and throws a
// burst of physical projectiles along the straight line to it, 0.6 s of game time apart, once per
// attempt. Children 0 and 1 are the gun's own parts; every projectile becomes a further child.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Template;
}

class BomGun : public engine::Behaviour {
public:
    /// Shots that follow the first one in a burst.
    int NumberBullet = 2;
    /// Shots still to follow in the current burst.
    int n = 0;
    engine::Ref<engine::GameObject> player;
    /// The projectile copied for each shot (it needs a Rigidbody2D to be thrown).
    std::shared_ptr<engine::Template> bom;
    /// Impulse magnitude of each shot (N·s).
    float force = 20;
    bool fire = false;
    /// Flashes at each shot (optional; a child of the gun's own parts).
    engine::Ref<engine::ParticleSystem> muzzle;
    /// Game seconds between shots.
    static constexpr float kShotPause = 0.6f;

    void onEnable() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void fixedUpdate() override;

    /// Aims at `player` and throws one projectile now; nothing without a target.
    void Shot();
    engine::Routine _shot();
};

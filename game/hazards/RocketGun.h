#pragma once
// A launcher that wakes like BomGun and fires homing rockets 0.8 s of game time apart, once per
// attempt; each rocket is set straight toward the target every frame (23 units per game second)
// until it strikes or the target is gone. Rockets become children after the gun's own two.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Template;
}

class RocketGun : public engine::Behaviour {
public:
    /// The rocket copied for each shot; carries a RocketBullet.
    std::shared_ptr<engine::Template> Rocket;
    int NumberBullet = 1;
    int n = 0;
    engine::Ref<engine::GameObject> player;
    bool fire = false;
    /// Flashes at each shot (optional; a child of the gun's own parts).
    engine::Ref<engine::ParticleSystem> muzzle;
    /// The visible launcher, turned toward the target while a rocket flies.
    engine::Ref<engine::GameObject> SpriteGun;
    static constexpr float kShotPause = 0.8f;
    /// Rocket speed, units per game second.
    static constexpr float kSpeed = 23;

    void onEnable() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    engine::Routine _shot();
    engine::Routine ShotRocket(engine::Ref<engine::GameObject> targetHit);
};

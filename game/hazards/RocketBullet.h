#pragma once
// On each homing rocket: the first touch of a ragdoll part knocks that part away with an impulse
// against the rocket's up direction and stops the homing; the rocket stays where it struck.
#include "engine/core/Behaviour.h"

class RocketBullet : public engine::Behaviour {
public:
    bool onTarget = false;
    /// Impulse of a strike (N·s), applied along −up. Content sets it per rocket: the 500 a
    /// rocket knocks with by default throws a body part of half a kilogram at 1000 m/s.
    float knock = 500;

    void onCollisionEnter2D(const engine::Collision2D& collision) override;
};

#pragma once
// A TNT crate: any touch by a ragdoll part, or any hit faster than `breakForce`, sets it off. Its
// blast effect is detached at start so it outlives the crate; a crate tagged "BOM" (a fired
// projectile) is destroyed when it goes off, any other is switched off until `rebuild`.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tag.h"
#include "engine/core/Object.h"

class EffectTNT;

class TNTScript : public engine::Behaviour {
public:
    static inline const engine::Tag kOneShotTag{"BOM"};

    engine::Ref<EffectTNT> effect;
    /// Relative impact speed (m/s) above which any collision sets the crate off.
    float breakForce = 4;

    void start() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;

    /// Sets the crate off now.
    void playEffect();
    /// Puts a crate that went off back where it stood, intact, and retires its blast.
    void rebuild();

private:
    engine::Vector3 home_;
    engine::Quaternion homeRotation_;
    bool placed_ = false;
};

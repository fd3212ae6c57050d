#pragma once
// On a meteor: its first touch of anything sets off its own blast where it struck (the blast is
// detached first, so it outlives the meteor) and destroys the meteor. A blast that reaches it sets
// it off too.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class EffectTNT;

class MeteoChil : public engine::Behaviour {
public:
    engine::Ref<EffectTNT> tnt;

    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    /// Sets the meteor off where it is now (a touch, or another blast reaching it).
    void strike();
};

#pragma once
// Gives big hits a short camera shake: a bone break or an impact at or above a bone's own break
// force shakes the attempt camera, harder for harder hits, never past `maxAmplitude` however many
// hits pile up, and only while a launched body is in play (never in the level overview).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace engine {
class CameraFollow;
}
class CameraEffectBeforeGame;

class ImpactShake : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<ImpactShake> Instance;

    engine::Ref<engine::CameraFollow> procam;
    engine::Ref<CameraEffectBeforeGame> overview;
    /// Hit strength (joint force / the bone's break force) from which an unbroken hit shakes.
    float hardImpact = 1;
    /// Units of shake per unit of strength, and the floor a break always gets.
    float amplitudePerStrength = 0.08f;
    float breakAmplitude = 0.14f;
    /// The largest offset in units on either axis, all shakes together.
    float maxAmplitude = 0.3f;
    /// Real seconds a shake lasts.
    float duration = 0.28f;

    void awake() override;
    void onDestroy() override;

    /// A bone took a hit of `strength`; `broke` when it broke.
    void onImpact(float strength, bool broke);
    /// The amplitude `onImpact` would ask for (0: no shake).
    float amplitudeFor(float strength, bool broke) const;

private:
    /// What is left of the last shake now (it falls off quadratically over `duration`).
    float remaining() const;

    float lastAmplitude_ = 0;
    float lastStart_ = 0;
};

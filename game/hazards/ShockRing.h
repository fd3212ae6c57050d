#pragma once
// Draws a blast's growing zone as a ring: while the blast circle grows the ring matches its
// radius; once the circle is gone the ring fades out over a quarter second.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}
class EffectTNT;

class ShockRing : public engine::Behaviour {
public:
    /// A ring sprite of radius 1 (scaled to the blast's radius).
    engine::Ref<engine::SpriteRenderer> ring;
    static constexpr float kFadeSeconds = 0.25f;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

private:
    engine::Ref<EffectTNT> blast_;
    float fade_ = 0;
    float radius_ = 0;
};

#pragma once
// A gift box placed in a level. The first body part of the ragdoll (layer "Player") to reach its
// area (a box of `size` around it, tested each physics step with an overlap query through the
// PickupField, so the box adds nothing to the simulation) collects it: its sound and sparkle play,
// the box disappears, and the HUD is told (GUIManager::GetGift) so that the end of the attempt
// opens the gift panel. Later entries change nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/economy/PickupField.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
}

class GiftGamePlay : public engine::Behaviour, public Pickup {
public:
    engine::Ref<engine::SpriteRenderer> thisSprite;
    engine::Ref<engine::ParticleSystem> effGift;
    engine::Ref<engine::AudioSource> audioSource;
    /// Already collected.
    bool c = false;
    /// The area's full width and height in units.
    engine::Vector2 size{0.8f, 0.66f};

    void awake() override;
    void start() override;
    bool waiting() const override { return !c; }
    float reach() const override;
    void touch() override;
    /// Collects the gift (once).
    void collect();

private:
    engine::Routine hideSoon();
};

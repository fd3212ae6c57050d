#pragma once
// A coin placed in a level. When a collider of the ragdoll (layer "Player") reaches its area (a
// circle of `radius`) it pays NumberCoinGet through the coin rule at once (so quitting the attempt
// keeps it), plays its clip, and flies to the HUD's coin counter over `time` seconds of game time,
// then goes away (in a world that is never drawn, a coin without a body or collider only waits
// out that time where it was). It pays once: the other body parts that reach it while it flies
// add nothing. The magnet booster's field is a trigger on the same layer, so an armed magnet
// collects every coin within its reach. The area is tested with an overlap query each physics step (through the
// PickupField, which skips the query while the body is far) rather than a trigger of its own: a
// pickup adds nothing to the simulation, so the levels play as they did.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "game/economy/PickupField.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody2D;
}

class CoinAnim : public engine::Behaviour, public Pickup {
public:
    int NumberCoinGet = 1;
    /// Units around the coin's position that a body part must reach.
    float radius = 0.35f;
    float time = 0.7f;
    engine::Ease ease = engine::Ease::InQuad;
    /// The fly-away target (the HUD coin counter's world point when it was collected).
    engine::Vector3 end;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> coin;
    /// Optional: a body of its own, made kinematic when collected.
    engine::Ref<engine::Rigidbody2D> rigid2D;
    /// Already paid.
    bool collected = false;

    void awake() override;
    void start() override;
    bool waiting() const override { return !collected; }
    float reach() const override { return radius; }
    void touch() override;
    /// Pays, and starts the flight to the counter (once).
    void collect();

    /// The world point under the HUD's coin place on the main camera (z = 0); `fallback` without
    /// a HUD, coin place or camera.
    static engine::Vector3 coinPlaceInWorld(engine::Vector3 fallback);

private:
    void flyToCounter();
};

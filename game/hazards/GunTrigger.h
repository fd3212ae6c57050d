#pragma once
// What both guns share: the wake-up test (a ragdoll part entering during an attempt wakes an
// unfired gun) and the muzzle flash of a shot.
namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
}

namespace hazards {

/// The ragdoll layer ("Player").
constexpr int kPlayerLayer = 8;

/// The target (the parent of the entering part) when `other` should wake a gun that has
/// `fired` already or not; nullptr when the entry changes nothing.
engine::GameObject* triggeringPlayer(engine::Collider2D& other, bool fired);

/// Restarts a muzzle flash (nothing without one).
void flash(engine::ParticleSystem* muzzle);

} // namespace hazards

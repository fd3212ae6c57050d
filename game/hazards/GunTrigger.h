#pragma once
// The wake-up test both guns share: a ragdoll part entering during an attempt wakes an unfired gun.
namespace engine {
class Collider2D;
class GameObject;
}

namespace hazards {

/// The ragdoll layer ("Player").
constexpr int kPlayerLayer = 8;

/// The target (the parent of the entering part) when `other` should wake a gun that has
/// `fired` already or not; nullptr when the entry changes nothing.
engine::GameObject* triggeringPlayer(engine::Collider2D& other, bool fired);

} // namespace hazards

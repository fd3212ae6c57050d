#pragma once
// How a turret, launcher or rocket turns to face a target in the x–y plane: a 3D look-at whose
// pitch is re-expressed as a turn about z (the art's barrel points along −x at angle 0).
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace hazards {

/// The pitch in degrees (0–360) of a forward-axis look-at from `from` to `to`.
float lookAtPitch(engine::Vector3 from, engine::Vector3 to);

/// The local rotation that aims from `from` at `to`: (0, 0, 180 − a) with the target to the
/// right, (0, 0, a) to the left, and the look-at itself when both share their x.
engine::Quaternion planeAim(engine::Vector3 from, engine::Vector3 to);

/// Turns `t` toward `target` by `planeAim`; nothing when the two coincide.
void aimAt(engine::Transform& t, engine::Vector3 target);

} // namespace hazards

/*
 * Turns a pair of points into a rotation about z by way of a look-at pitch, which aimAt then
 * writes to a transform.
 */
#include "game/hazards/PlaneAim.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace hazards {

float lookAtPitch(engine::Vector3 from, engine::Vector3 to) {
    float dx = to.x - from.x, dy = to.y - from.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // Coincident points have no direction; returning here avoids dividing by zero.
    if (!(len > 0)) return 0;
    // A look-at pitches down for a positive angle, so a target above reads as 360 − its elevation.
    float a = -std::asin(std::clamp(dy / len, -1.0f, 1.0f)) * 57.29578f;
    return a < 0 ? a + 360 : a;
}

engine::Quaternion planeAim(engine::Vector3 from, engine::Vector3 to) {
    float a = lookAtPitch(from, to);
    // For a target up and to the right at 45 degrees the pitch is 315, giving 180 - 315 = -135,
    // which swings a barrel resting at 180 degrees round to 45.
    if (from.x < to.x) return engine::Quaternion::euler(0, 0, 180 - a);
    if (from.x > to.x) return engine::Quaternion::euler(0, 0, a);
    return engine::Quaternion::euler(a, 0, 0);
}

void aimAt(engine::Transform& t, engine::Vector3 target) {
    engine::Vector3 from = t.position();
    if (from.x == target.x && from.y == target.y) return;
    t.setLocalRotation(planeAim(from, target));
}

} // namespace hazards

#pragma once
// Internal to the physics module: conversions between engine values and Box2D's.
#include <cmath>
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Collider2D;

inline b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
/// Whether Box2D may be given the value: its assertions abort on NaN and infinity.
inline bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

inline Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

/// The z angle of a transform, in radians, as the body frame uses it.
inline float zRadians(const Transform& t) {
    float a = t.rotation().zAngle() * kDeg2Rad;
    return std::isfinite(a) ? a : 0.0f;
}

/// A transform's world position for Box2D, whose assertions abort on NaN or infinity.
inline b2Vec2 bodyPosition(const Transform& t) {
    Vector3 p = t.position();
    return {std::isfinite(p.x) ? p.x : 0.0f, std::isfinite(p.y) ? p.y : 0.0f};
}

/// `target` moved by whole turns to lie within half a turn of `current`: teleporting a body to
/// its transform must not wrap its angle (the joints would see a 360° jump).
inline float nearestAngle(float current, float target) {
    float d = std::remainder(target - current, 2.0f * kPi);
    return current + d;
}

} // namespace engine

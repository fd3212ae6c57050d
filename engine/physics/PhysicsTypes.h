#pragma once
// Small value types shared by the 2D physics components. Units: metres, kilograms, seconds;
// angles at the API are degrees and angular speeds degrees per second, counter-clockwise positive.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Force: acts over the next physics step only (newtons). Impulse: an instant change of momentum
/// (newton-seconds, or newton-metre-seconds for torque).
enum class ForceMode2D { Force, Impulse };

/// An axis-aligned box in world units.
struct Bounds2D {
    Vector2 min, max;

    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return size() * 0.5f; }
    bool contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Minimum and maximum joint angle in degrees.
struct JointAngleLimits2D {
    float min = 0;
    float max = 360;
};

/// A joint motor: target speed in degrees per second and the torque it may use, in newton-metres.
struct JointMotor2D {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
};

/// A wheel's spring along its suspension axis; frequency 0 leaves the wheel free along the axis.
struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2;
    /// Direction of the axis in the vehicle body's frame, degrees (90 is straight up).
    float angle = 90;
};

/// The result of a cast; reads false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    /// Surface normal at the hit; the reverse of the cast direction when the cast starts inside.
    Vector2 normal;
    /// Distance from the start, and the same as a fraction of the cast length.
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine

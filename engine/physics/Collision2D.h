#pragma once
// What a behaviour receives in onCollisionEnter2D / Stay2D / Exit2D: the two colliders seen from
// the receiving side, the contact points and the relative velocity. Valid only during the call.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;
    /// Unit normal pointing from the other collider toward the receiving one.
    Vector2 normal;
    /// Impulse the solver applied along the normal in the step that reported the contact (N·s).
    float normalImpulse = 0;
    /// Distance between the shapes at the point; negative when they overlap.
    float separation = 0;
};

class Collision2D {
public:
    static constexpr int kMaxContacts = 2;

    /// The other collider, its body (null when it has none) and its object.
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    /// The receiving side's own collider and body.
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    /// The other's velocity minus the own velocity at the contact, m/s. On enter this is the
    /// approach velocity (measured before the solver resolved the impact).
    Vector2 relativeVelocity;
    /// At least one point on enter and stay; none on exit.
    int contactCount = 0;
    ContactPoint2D contacts[kMaxContacts];
};

} // namespace engine

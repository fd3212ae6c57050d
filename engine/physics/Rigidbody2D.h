#pragma once
// A 2D rigid body. Colliders on its object and below it (down to the next Rigidbody2D) are its
// shapes. While simulated, physics drives its transform; code that moves the transform teleports
// the body (keeping its velocity). Mass comes from the colliders' density unless set.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponent.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class Collider2D;
class Joint2D;

class Rigidbody2D final : public PhysicsComponent {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    /// Kinematic when true, dynamic when false.
    void setIsKinematic(bool kinematic);
    /// A body that is not simulated has no contacts and its joints do nothing.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    /// kg. Setting it switches off the mass from density (centre and inertia still follow the
    /// colliders' shapes, scaled to the new mass).
    float mass() const;
    void setMass(float kg);
    bool useAutoMass() const { return autoMass_; }
    void setUseAutoMass(bool autoMass);
    /// Rotational inertia about the centre of mass, kg·m². Setting it overrides the computed one.
    float inertia() const;
    void setInertia(float inertia);
    /// Centre of mass in the body's frame, and in the world.
    Vector2 centerOfMass() const;
    Vector2 worldCenterOfMass() const;

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// Linear damping (per second).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    /// Continuous collision against other moving bodies too (fast, small bodies).
    bool continuousCollision() const { return bullet_; }
    void setContinuousCollision(bool continuous);
    bool sleepingAllowed() const { return allowSleep_; }
    void setSleepingAllowed(bool allowed);

    /// The body's world position and angle (degrees). Setting them teleports body and transform.
    Vector2 position() const;
    void setPosition(Vector2 p);
    float rotation() const;
    void setRotation(float degrees);

    void addForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Force at a world point (adds torque about the centre of mass).
    void addForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// Newton-metres (Force) or N·m·s (Impulse), counter-clockwise positive.
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Velocity of the body at a world point.
    Vector2 getPointVelocity(Vector2 worldPoint) const;

    bool isAwake() const;
    bool isSleeping() const { return !isAwake(); }
    void wakeUp();
    void sleep();
    int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroyRequested() override;
    void onDestroy() override;

    // Used by the physics module.
    b2Body* body() const { return body_; }
    /// Creates the Box2D body now if it does not exist yet (a collider may awake first).
    b2Body* ensureBody();
    void colliderAttached(Collider2D& c);
    void colliderDetached(Collider2D& c);
    void jointAttached(Joint2D& j);
    void jointDetached(Joint2D& j);
    /// Re-applies the explicit mass and inertia after Box2D recomputed them from the shapes.
    void refreshMass();
    /// Before the step: teleport if code moved the transform; follow child colliders' moves.
    /// False when no pose flag was set (clearPoseFlags would change nothing).
    bool syncFromTransform();
    /// After the step: write the body's pose to the transform (awake, simulated, not static).
    void writePose();
    void clearPoseFlags();
    /// Stops a runaway body where it last stood sane: no longer simulated, no velocity, the
    /// pose of the last good step. Game code may simulate it again.
    void halt();
    int hierarchyDepth() const;
    std::uint64_t effectorStamp = 0;

private:
    void applyEnabled();
    /// Keeps the transform's written-each-step flag true exactly while writePose writes this body in
    /// every pass.
    void refreshWritten();
    void teleportToTransform();
    void claimColliders();
    /// No motion to draw between steps: after a teleport, and when a step begins.
    void settlePoses();
    /// False (and one log line per body) for a value Box2D must not be given.
    bool usable(bool finite, const char* what);

    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    /// Those of colliders_ on other objects than the body's: only they can be moved under it by
    /// code (a limb's own collider moves with the limb), so only they are looked at every step.
    std::vector<Collider2D*> childColliders_;
    std::vector<Joint2D*> joints_;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_;
    float angularVelocity_ = 0;  // degrees per second, until the body exists
    float mass_ = 1;
    float inertia_ = 0;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool autoMass_ = true;
    bool inertiaSet_ = false;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    bool bullet_ = false;
    bool allowSleep_ = true;
    bool active_ = false;
    bool listed_ = false;  // in the physics world's body list
    bool duplicateLogged_ = false;
    bool nonFiniteLogged_ = false;
    /// The pose written to the transform by the last step and the one before (for drawing).
    StepPoses poses_;
};

} // namespace engine

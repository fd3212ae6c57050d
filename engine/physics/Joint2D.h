#pragma once
// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties that body to
// `connectedBody` (or to a fixed point in the world when it has none). Anchors are in the local
// frames of the two objects; the connected anchor follows from the anchor when auto-configured.
// A joint with a finite break force or torque is removed after the step that exceeded it.
#include <functional>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsComponent.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Rigidbody2D;

class Joint2D : public PhysicsComponent {
public:
    ~Joint2D() override;

    void setEnabled(bool on) { switchEnabled(on); }

    /// The body on this joint's own object.
    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connected_.get(); }
    /// Null anchors the joint to the world at the connected anchor.
    void setConnectedBody(Rigidbody2D* body);
    Vector2 anchor() const { return anchor_; }
    void setAnchor(Vector2 local);
    /// In the connected object's frame (world coordinates without a connected body).
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    /// Sets the connected anchor and turns auto-configuration off.
    void setConnectedAnchor(Vector2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool autoConfigure);
    /// Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool collide);

    /// Newtons / newton-metres; infinite (unbreakable) by default.
    float breakForce() const { return breakForce_; }
    void setBreakForce(float newtons);
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float newtonMetres);
    /// Force and torque the joint applied to its own body in the last step (N, N·m).
    Vector2 reactionForce() const;
    float reactionTorque() const;

    /// Runs once when the joint breaks, after the step's contact callbacks; the component is
    /// already destroyed (Refs to it read null) and is removed at the end of the frame.
    std::function<void(Joint2D&)> onJointBreak;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroyRequested() override;
    void onDestroy() override;

    // Used by the physics module.
    b2Joint* joint() const { return joint_; }
    void jointGone();
    bool exceedsBreakLimits() const;
    void breakNow();
    void deliverBreak();

protected:
    Joint2D() = default;
    /// Both bodies and anchors, each anchor in its own body's frame.
    struct Frames {
        b2Body* own;
        b2Body* other;
        Vector2 ownAnchor;
        Vector2 otherAnchor;
        /// The own body's angle minus the other's at creation, radians.
        float referenceAngle;
    };
    virtual b2Joint* create(b2World& world, const Frames& frames) = 0;
    /// True when the own body is Box2D's body A (wheels), so forces on B are reversed.
    virtual bool ownIsBodyA() const { return false; }
    /// Recreates the Box2D joint (after a change Box2D cannot apply in place).
    void rebuild();
    b2Joint* joint_ = nullptr;

private:
    void createJoint();
    void destroyJoint();
    bool breakable() const;

    Rigidbody2D* own_ = nullptr;
    Rigidbody2D* registeredConnected_ = nullptr;
    Ref<Rigidbody2D> connected_;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    bool active_ = false;
    bool warned_ = false;
};

} // namespace engine

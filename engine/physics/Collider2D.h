#pragma once
// Base of the 2D colliders. A collider joins the nearest Rigidbody2D up its hierarchy (its shape
// placed in that body's frame, with the object's world scale), or else gets a static body of its
// own that follows its transform when code moves it. Triggers (isTrigger) report overlaps
// instead of colliding and add no mass.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsComponent.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeList.h"

class b2Body;
class b2Fixture;

namespace engine {

class Behaviour;
class ContactTracker;
class Rigidbody2D;

class Collider2D : public PhysicsComponent {
public:
    ~Collider2D() override;

    void setEnabled(bool on) { switchEnabled(on); }

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    /// Shape offset in the object's local frame (scaled with the object).
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    /// kg/m²; gives the body its mass unless the body's mass is set explicitly.
    float density() const { return density_; }
    void setDensity(float density);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    /// Marks the collider as the area of an effector on the same object.
    bool usedByEffector() const { return usedByEffector_; }
    void setUsedByEffector(bool used) { usedByEffector_ = used; }

    /// The Rigidbody2D this collider is part of; null for a collider on its own static body.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    /// World-space box around the collider's shapes (a point at the transform while it has none).
    Bounds2D bounds() const;
    bool overlapPoint(Vector2 worldPoint) const;
    /// Touching (or overlapping, for triggers) as of the last physics step.
    bool isTouching(const Collider2D& other) const;
    bool isTouchingLayers(std::uint32_t layerMask = 0xffffffffu) const;
    /// Box2D shapes this collider is made of (0 while inactive or degenerate).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroyRequested() override;
    void onDestroy() override;

    // Used by the physics module.
    b2Body* body() const { return body_; }
    const std::vector<std::uint32_t>& contactSlots() const { return contactSlots_; }
    /// Behaviours of this collider's object and of its body's object (cached, refreshed when
    /// either object's components change).
    const std::vector<Behaviour*>& receivers();
    /// Whether a receiver may read collision stays (trigger stays when `trigger`): asked for
    /// every touching pair after every step, so it is kept until the receivers change.
    bool hearsStays(bool trigger);
    /// Bumps whenever any collider joins or leaves a body (which changes whose behaviours hear it).
    static std::uint64_t attachChanges() { return attachChanges_; }
    /// Leaves the current body and joins the right one for the hierarchy as it is now.
    void reattach();
    /// Own static body: follow the transform that code moved.
    void syncFromTransform();
    /// On a body of another object: the transform moved relative to the body (or left it).
    void childMoved();
    /// The body teleported: rebuild the shapes if the object's scale changed.
    void checkScale();
    void refilter();
    /// Box2D is destroying the fixture along with its body.
    void fixtureGone(b2Fixture* fixture);

protected:
    Collider2D() = default;
    /// Adds the collider's shapes in its object's frame, `scale` (the object's world scale)
    /// applied; offset() included.
    virtual void buildShapes(ShapeList& out, Vector2 scale) const = 0;
    virtual const char* typeName() const = 0;
    /// Call after changing what buildShapes produces.
    void shapeChanged();

private:
    friend class ContactTracker;
    void attach();
    void detach();
    void createFixtures(const ShapeList& list);
    void destroyFixtures();
    void updateShapes();
    bool updateInPlace(const ShapeList& list);
    /// Fixtures moved or were reshaped in place: the query boxes are measured again.
    void shapesChanged();
    void computeRelativePose();
    Vector2 worldScale() const;
    void applyMaterial();

    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* body_ = nullptr;
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::vector<ShapeSpec> built_;
    std::vector<std::uint32_t> contactSlots_;
    std::vector<Behaviour*> receivers_;
    const GameObject* receiversBody_ = nullptr;
    std::uint32_t receiversOwnVersion_ = 0, receiversBodyVersion_ = 0;
    std::uint64_t receiversChanges_ = 0;  // componentChanges() + attachChanges() when last checked
    bool receiversValid_ = false;
    static inline std::uint64_t attachChanges_ = 0;
    std::uint64_t receiversBuilt_ = 0;                  // bumps with every rebuild of receivers_
    std::uint64_t hearingBuilt_ = ~std::uint64_t{0};    // receiversBuilt_ when the flags were set
    std::uint64_t hearingChanges_ = ~std::uint64_t{0};  // Behaviour::hearingChanges() then
    bool hearsCollisionStays_ = false, hearsTriggerStays_ = false;

    Vector2 relPosition_;
    float relAngle_ = 0;
    Vector2 scale_{1, 1};
    bool sameObject_ = true;
    bool active_ = false;
    bool loggedRejects_ = false;
    bool loggedOversized_ = false;

    Vector2 offset_;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    bool isTrigger_ = false;
    bool usedByEffector_ = false;
};

} // namespace engine

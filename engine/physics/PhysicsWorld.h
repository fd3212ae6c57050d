#pragma once
// The 2D physics system of a World: owns the Box2D world, steps it once per fixed step, keeps
// bodies and transforms in agreement and reports contacts to behaviours after the step.
//
// Per fixed step (after every fixedUpdate): bodies whose transform was moved by code teleport to
// it; effectors push; Box2D steps; runaway bodies are stopped; joints past their break force are
// removed; every awake body writes its pose to its transform, parents before children; then
// contact, trigger and joint-break callbacks run. Nothing is created or destroyed inside Box2D's
// own callbacks.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RunawayGuard.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class ContactTracker;
class Joint2D;
class LayerBounds;
class PointEffector2D;
class Rigidbody2D;
class World;

class PhysicsWorld final : public System {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    int order() const override { return -100; }
    void onFixedStep(float dt) override;
    /// Delivers contact ends caused by changes made during the frame (disable, destroy), so the
    /// other side hears of them before the objects are removed at the end of the frame.
    void onLateUpdate() override;

    /// Metres per second squared; (0, -9.81) by default.
    Vector2 gravity() const;
    void setGravity(Vector2 g);

    /// The 32 × 32 layer collision matrix; everything collides by default. Changes apply to
    /// contacts that already exist from the next step on.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    /// Bit mask of the layers that `layer` collides with.
    std::uint32_t layerCollisionMask(int layer) const;
    bool layersCollide(int layerA, int layerB) const {
        return (matrix_[static_cast<unsigned>(layerA) & 31u] >> (static_cast<unsigned>(layerB) & 31u)) & 1u;
    }

    /// Closest hit along the segment, on layers in `layerMask`. A cast that starts inside a
    /// collider hits it at distance 0.
    RaycastHit2D linecast(Vector2 start, Vector2 end, std::uint32_t layerMask) const;
    RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask) const;
    /// Colliders on layers in `layerMask` whose shapes overlap the circle, or the box (centre,
    /// full size, angle in degrees). Read only: nothing is added to the broad phase, so areas
    /// tested this way never change what the simulation does.
    std::vector<Collider2D*> overlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask) const;
    std::vector<Collider2D*> overlapBoxAll(Vector2 center, Vector2 size, float angle, std::uint32_t layerMask) const;
    /// Whether any collider would be found by the matching ...All query; stops at the first and
    /// allocates nothing (for tests made every step).
    bool overlapCircleAny(Vector2 center, float radius, std::uint32_t layerMask) const;
    bool overlapBoxAny(Vector2 center, Vector2 size, float angle, std::uint32_t layerMask) const;
    /// Casts and overlap tests see trigger colliders unless this is false.
    bool queriesHitTriggers = true;

    int velocityIterations = 8;
    int positionIterations = 3;

    /// Bodies stopped after a step for a runaway state (non-finite, flung off, torn joints):
    /// callers that run attempts end them when this grows.
    long haltedBodies() const { return guard_.haltedBodies(); }
    const std::string& lastHaltReason() const { return guard_.lastReason(); }

    /// Number of steps taken so far.
    long stepCount() const { return stepCount_; }
    /// While on, the seconds spent inside Box2D's step add up in stepSeconds() (off by default:
    /// two clock reads per step).
    void setStepTiming(bool on) { stepTiming_ = on; }
    double stepSeconds() const { return stepSeconds_; }
    /// 1 / duration of the last step (0 before the first); turns solver impulses into forces.
    float lastInverseStep() const { return lastInverseStep_; }

    // Used by the physics components.
    World& world() const { return world_; }
    b2World& b2() const { return *b2World_; }
    ContactTracker& contacts() const { return *contacts_; }
    /// Boxes around the colliders of each layer mask that overlap tests ask about; the physics
    /// components report their changes to it.
    LayerBounds& layerBounds() const { return *layerBounds_; }
    const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
    const std::vector<Collider2D*>& staticColliders() const { return staticColliders_; }
    bool hasGroundBody() const { return ground_ != nullptr; }
    /// A static body at the origin, the other end of joints without a connected body.
    b2Body* groundBody();
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void addStaticCollider(Collider2D& collider);
    void removeStaticCollider(Collider2D& collider);
    void addBreakable(Joint2D& joint);
    void removeBreakable(Joint2D& joint);
    void addEffector(PointEffector2D& effector);
    void removeEffector(PointEffector2D& effector);
    /// A number no other caller got in this world (effectors stamp the bodies they pushed).
    std::uint64_t nextStamp() { return ++stamp_; }

private:
    class Callbacks;
    void syncFromTransforms();
    void applyEffectors(float dt);
    void breakJoints();
    void writePoses();
    void deliverBrokenJoints();
    void refilterLayers(int layerA, int layerB);

    World& world_;
    std::unique_ptr<b2World> b2World_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<Callbacks> callbacks_;
    std::unique_ptr<LayerBounds> layerBounds_;
    b2Body* ground_ = nullptr;
    std::array<std::uint32_t, 32> matrix_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> staticColliders_;
    std::vector<Joint2D*> breakables_;
    std::vector<PointEffector2D*> effectors_;
    std::vector<Collider2D*> scratchColliders_;
    std::vector<Rigidbody2D*> scratchBodies_;
    std::uint64_t staticsCheckedAt_ = ~std::uint64_t{0};  // Transform::watchedMoves() then
    std::uint64_t depthsSortedAt_ = ~std::uint64_t{0};  // World::structureStamp() then
    bool bodiesChanged_ = true;
    std::vector<Joint2D*> broken_;
    RunawayGuard guard_;
    long stepCount_ = 0;
    double stepSeconds_ = 0;
    bool stepTiming_ = false;
    float lastInverseStep_ = 0;
    std::uint64_t stamp_ = 0;
};

} // namespace engine

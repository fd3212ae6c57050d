#pragma once
// One bone of the ragdoll: turns the pull on its joint at the moment of an impact into damage
// points, a red tint, a possible break (counted, slowed down, shown with the fracture sprite) and
// dust or blood puffs; and switches its joint between the normal and jump limit sets.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/ragdoll/Color32.h"

namespace engine {
class GameObject;
class HingeJoint2D;
class SpriteRenderer;
}
class FileSetup;
class PlayerMovement;

class CollisionControl : public engine::Behaviour {
public:
    /// Touching these layers nearly stops the body and counts as a hit of this force.
    static constexpr int kStopperLayer = 13, kSoftStopperLayer = 15, kDustyLayer = 16;
    static constexpr float kStopperForce = 600;

    engine::Ref<PlayerMovement> movement;
    engine::Ref<FileSetup> SETUP;
    engine::Ref<engine::SpriteRenderer> sprMain;
    bool HidenBody = false;
    engine::Ref<engine::HingeJoint2D> hingeJoint2D;
    float maxForce = 1000;
    engine::Ref<engine::SpriteRenderer> sprStatus;
    engine::Ref<engine::SpriteRenderer> sprHit;
    Color32 colorStatus;
    std::array<float, 2> angleNormal{-30, 30};
    std::array<float, 2> angleOnJump{-60, 60};
    std::array<float, 2> angleIdleWithVehicle{0, 0};
    bool withVehicles = false;
    bool intro = false;
    engine::Color colorBase = engine::Color::white();
    engine::JointAngleLimits2D angleLimit;
    bool showbone = false;
    bool blockdame = false;
    bool isShowbomeAll = false;

    void awake() override;
    void start() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;

    /// The last measured joint force magnitude: what the latest impact measured (0 for one it
    /// turned away) until the next physics step, otherwise the hinge's reaction force now. Read
    /// when asked rather than stored every frame.
    float totalTemp() const;

    /// The hit algorithm for a collision with `other` at `contactPoint`, given the joint force
    /// measured for it (the engine callback passes the hinge's reaction force).
    void hit(engine::GameObject& other, engine::Vector2 contactPoint, float jointForce);

    void _setAngleNormal();
    void _setAngleOnJump();
    void showBoneAll();
    void _TakeDame();

private:
    // The "Player" layer, resolved by name once in awake rather than on every impact.
    int playerLayer_ = -1;
    float measured_ = 0;
    long measuredAtStep_ = -1;

    engine::Routine hitEffect(int alpha);
    engine::Routine boneAllEffect();
    void applyStatus(int alpha);
    void setJointLimits(const std::array<float, 2>& limits);
    void addScore(int points) const;
    void noteForce(float force);
    long physicsStep() const;
};

#pragma once
// Runs one vehicle: seats the rider in one of the rider poses, keeps rider and vehicle from
// colliding while the rider sits, drives the wheel motors after the launch for a time set by the
// charge, notices the rider leaving the seat, throws the rider off on request, counts the broken
// parts and removes everything on reset.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Rigidbody2D;
class Transform;
class WheelJoint2D;
}
class PlayerMovement;
class VehiclesCreatePlayer;
class WheelScript;

class VehiclesMovement : public engine::Behaviour {
public:
    static constexpr float kMaxMotorTorque = 100000;
    /// Rider inertia once loose, as in the jump state.
    static constexpr float kLooseInertia = 0.05f;
    static constexpr float kDustCooldown = 2;

    engine::Ref<PlayerMovement> playerMovenent;
    std::vector<engine::Ref<engine::WheelJoint2D>> wheelJonit2D;
    engine::Ref<engine::Rigidbody2D> rg2d;
    float duration = 10000;
    float speedMotor = 0;
    engine::JointMotor2D motor;
    int maskPlayer = 0, maskVehicles = 0;
    engine::Ref<engine::Transform> from_, _to;
    bool ignorePlayer = false;
    engine::Ref<VehiclesCreatePlayer> _CreatePlayer;
    int currentIndexPose = 0, maxIndexPose = 0;
    std::vector<engine::Ref<WheelScript>> wheelScripts;
    /// The eject direction runs from entry 0 to entry 1.
    std::vector<engine::Ref<engine::Transform>> directionEject;
    bool contactARM = false;
    engine::Ref<engine::Rigidbody2D> ShopcartContact;
    bool isChair = false;
    bool intro = false;
    float countBreak = 0;
    bool ignore_ = false;
    bool playerExit = false;
    bool showdust = false;

    void awake() override;
    void update() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;

    void _Start();
    void _MoveVehicles(float ratioDuration);
    /// Throws the rider off along the eject markers with the rider's `powerEject`: once per ride,
    /// only while driving with the rider still seated (the eject control is shown only then).
    void _Eject();
    void PrevPose();
    void NextPose();
    float CountBreakVehicles();
    void RemoveOb();
    void ignore_Collision(bool ignore);
    void OutVehicle() { ignore_ = false; }
    /// Whether the wheel motors are running.
    bool motorsOn() const { return motorsOn_; }
    /// The vehicle has been started (`_MoveVehicles`) since it was seated.
    bool driving() const { return driving_; }
    /// The rider has been thrown by `_Eject` on this ride.
    bool ejected() const { return ejected_; }

private:
    void seatRider();
    void reseat();
    void setMotors(bool on);
    engine::Routine stopMotorsAfter(float realSeconds);
    engine::Routine clearDustAfter(float seconds);
    bool seatOccupied() const;

    bool motorsOn_ = false;
    bool driving_ = false;
    bool ejected_ = false;
    int motorRun_ = 0;
};

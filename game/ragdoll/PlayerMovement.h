#pragma once
// The root of a ragdoll: holds the body still in its pose until launch, applies the launch force,
// counts air time and flips, switches the joints between their limit sets, steers the body with
// the flyer booster, and ends the attempt once the body has rested for 3.4 s of game time.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class PointEffector2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}
class CollisionControl;
class DirectionAddForce;

class PlayerMovement : public engine::Behaviour {
public:
    /// The bone names, in the order of the body array (two renderers per bone).
    static const std::array<const char*, 14> kBoneNames;
    /// The skin number a "CurrentChar" key selects; -1 keeps the template's sprites.
    static int skinIndexFor(const std::string& currentChar);
    /// The skin sprite (0..8) that dresses bone k of kBoneNames.
    static int skinSpriteOfBone(int bone);

    engine::Ref<engine::Rigidbody2D> rg2d;
    float power = 0;
    engine::Ref<DirectionAddForce> directionI;
    std::vector<engine::Ref<engine::Rigidbody2D>> rg2dchils;
    /// The most bones a body may list.
    static constexpr std::size_t kMaxBones = 64;
    float ratio = 0;
    bool checking = false;
    bool changeLimit = false;
    engine::Ref<engine::Transform> pointStart;
    bool setOnSidedown = false;
    bool jump = false;
    bool withVehicles = false;
    bool contactRg = false;
    std::vector<engine::Ref<CollisionControl>> collisionControl;
    bool localEject = false;
    float powerLocalEject = 0;
    float powerEject = 0;
    bool dame = false;
    bool intro = false;
    float angleMove = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> body;
    engine::Ref<engine::CircleCollider2D> magnetCollider;
    engine::Ref<engine::PointEffector2D> magnetComponent;
    engine::Ref<engine::Rigidbody2D> headd;
    float smoothness = 0;
    static constexpr float speed = 15;
    engine::Ref<engine::GameObject> flyer;
    bool addFlipTime = false;
    float timerAir = 0;
    bool isAir = false;
    float timer = 3;
    bool isShowBoneall = false;
    int countTimeBone = 0;

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerStay2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;

    void _Start();
    void _AddForceAtPosition();
    void _ADDFORCE(float ratioTemp);
    void StartWithVehicles();
    void _Eject(engine::Vector2 direction);
    void setInertia(float value);
    void _KinematicOfRg2dChils(bool status);
    void setAllRgToJump();
    void setAllToNormal();
    void CheckMagnet();
    void CheckFlyer();
    /// The template has the magnet field (collider and effector) that the magnet booster switches.
    bool hasMagnetField() const { return magnetCollider && magnetComponent; }
    /// The template has the head body that the flyer booster steers.
    bool canFly() const { return static_cast<bool>(headd); }
    void showBoneALL();
    void _takeDameALL();
    void Setskin(int skinIndex);
    void GetBody();

private:
    engine::Routine launchAtEndOfFrame();
    void restDetection(float v);
    void endOfAttempt();
    void countFlips();
    void followCamera(bool on);
    bool magnetFieldOn() const;
};

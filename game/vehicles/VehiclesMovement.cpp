#include "game/vehicles/VehiclesMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "game/hazards/SmokeSteamManager.h"
#include "game/levels/LevelTags.h"
#include "game/ragdoll/DustManager.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/screens/GUIManager.h"
#include "game/vehicles/RigidbodyContact.h"
#include "game/vehicles/VehiclesCreatePlayer.h"
#include "game/vehicles/WheelScript.h"

namespace {

/// The intro rider leans back on the menu's vehicle.
constexpr float kIntroRiderTilt = -86.47552f;
/// Pose index whose hands hold the alternative body rather than the vehicle.
constexpr int kHandlePose = 3;

} // namespace

void VehiclesMovement::awake() {
    maskPlayer = engine::Layers::nameToLayer("Player");
    maskVehicles = engine::Layers::nameToLayer("VEHICLES");
    // A vehicle's own parts lie against each other; their joints hold them, not contacts.
    engine::Physics2D::ignoreLayerCollision(maskVehicles, maskVehicles, true);
    if (!rg2d) rg2d = gameObject().getComponent<engine::Rigidbody2D>();
    if (wheelJonit2D.empty())
        for (auto* j : gameObject().getComponents<engine::WheelJoint2D>()) wheelJonit2D.emplace_back(j);
    if (wheelScripts.empty())
        for (auto* part : gameObject().getComponentsInChildren<WheelScript>(true)) wheelScripts.emplace_back(part);
    if (!_CreatePlayer) _CreatePlayer = gameObject().getComponentInChildren<VehiclesCreatePlayer>(true);
    ignore_Collision(true);
    currentIndexPose = 0;
    duration = 10000;
    maxIndexPose = _CreatePlayer ? _CreatePlayer->poseCount() : 0;
}

void VehiclesMovement::ignore_Collision(bool ignore) {
    engine::Physics2D::ignoreLayerCollision(maskPlayer, maskVehicles, ignore);
    ignore_ = ignore;
}

void VehiclesMovement::setMotors(bool on) {
    motorsOn_ = on;
    for (const auto& joint : wheelJonit2D)
        if (joint) joint->setUseMotor(on);
}

void VehiclesMovement::_Start() {
    if (rg2d) rg2d->setIsKinematic(true);
    motor.motorSpeed = speedMotor;
    motor.maxMotorTorque = kMaxMotorTorque;
    for (const auto& joint : wheelJonit2D)
        if (joint) joint->setMotor(motor);
    setMotors(false);
    seatRider();
    ignore_Collision(true);
    playerExit = false;
    ignorePlayer = true;
    driving_ = ejected_ = false;
}

void VehiclesMovement::seatRider() {
    engine::GameObject* rider = _CreatePlayer ? _CreatePlayer->_Player(currentIndexPose) : nullptr;
    playerMovenent = rider ? rider->getComponent<PlayerMovement>() : nullptr;
    if (!playerMovenent) {
        engine::Debug::logError(gameObject().name + ": the rider has no PlayerMovement");
        return;
    }
    if (intro) rider->transform().rotate({0, 0, kIntroRiderTilt});
    contactARM = playerMovenent->contactRg && rg2d;
    if (contactARM) {
        auto* contact = rider->getComponent<RigidbodyContact>();
        if (!contact) contact = rider->addComponent<RigidbodyContact>();
        const bool handle = ShopcartContact && (isChair || currentIndexPose == kHandlePose);
        contact->attach(*rg2d, handle ? *ShopcartContact : *rg2d);
    }
    playerMovenent->_Start();
    if (!intro && PlayerControlManager::Instance) {
        PlayerControlManager::Instance->playerMovement = playerMovenent;
        playerMovenent->CheckFlyer();
        playerMovenent->CheckMagnet();
    }
}

void VehiclesMovement::_MoveVehicles(float ratioDuration) {
    if (GUIManager::Instance) GUIManager::Instance->showButtonEject();
    driving_ = true;
    if (rg2d) rg2d->setIsKinematic(false);
    if (playerMovenent) playerMovenent->StartWithVehicles();
    setMotors(true);
    startCoroutine(stopMotorsAfter(duration * ratioDuration));
}

engine::Routine VehiclesMovement::stopMotorsAfter(float realSeconds) {
    const int run = ++motorRun_;
    co_await engine::WaitForSecondsRealtime(realSeconds);
    if (run == motorRun_) setMotors(false);
}

bool VehiclesMovement::seatOccupied() const {
    if (!from_ || !_to) return true;
    engine::Vector3 a = from_->position(), b = _to->position();
    // Only the rider's bones count: the magnet booster's field (a trigger on the player layer,
    // metres wide) would keep an empty seat occupied for the whole attempt.
    const bool triggers = engine::Physics2D::queriesHitTriggers();
    engine::Physics2D::setQueriesHitTriggers(false);
    const bool hit = engine::Physics2D::linecast({a.x, a.y}, {b.x, b.y}, 1u << maskPlayer).collider != nullptr;
    engine::Physics2D::setQueriesHitTriggers(triggers);
    return hit;
}

void VehiclesMovement::update() {
    if (!playerMovenent) return;
    if (!playerExit) {
        if (!seatOccupied()) {
            playerExit = true;
            ignore_ = false;
        }
        return;
    }
    if (ignorePlayer) {
        ignorePlayer = false;
        // A crash can pull the rider out of the seat before the holds tear: a rider seen out lets
        // go, rather than hang on while colliding with the vehicle it is still joined to. The menu
        // intro's rider holds on: its kicker lifts the rider off the seat line on every run.
        if (contactARM && !intro)
            if (auto* contact = playerMovenent->gameObject().getComponent<RigidbodyContact>()) contact->release();
        ignore_Collision(false);
        if (!intro && GUIManager::Instance) GUIManager::Instance->hideButtonEject();
        playerMovenent->setInertia(kLooseInertia);
        playerMovenent->setAllRgToJump();
    }
}

void VehiclesMovement::_Eject() {
    // A held (kinematic) rider would only be unhooked, and a rider already off would be thrown
    // again in mid-air: neither is an eject.
    if (!playerMovenent || !driving_ || ejected_ || playerExit) return;
    ejected_ = true;
    if (contactARM)
        if (auto* contact = playerMovenent->gameObject().getComponent<RigidbodyContact>()) contact->release();
    engine::Vector2 direction;
    if (directionEject.size() == 2 && directionEject[0] && directionEject[1]) {
        engine::Vector3 d = directionEject[1]->position() - directionEject[0]->position();
        direction = {d.x, d.y};
    }
    playerMovenent->_Eject(direction);
}

void VehiclesMovement::reseat() {
    if (playerMovenent) engine::destroy(&playerMovenent->gameObject());
    playerMovenent = nullptr;
    seatRider();
    if (!intro && playerMovenent && PlayerControlManager::Instance)
        PlayerControlManager::Instance->addTargetToCamera(playerMovenent->transform());
}

void VehiclesMovement::PrevPose() {
    if (maxIndexPose <= 0) return;
    currentIndexPose = (currentIndexPose < 1 ? maxIndexPose : currentIndexPose) - 1;
    reseat();
}

void VehiclesMovement::NextPose() {
    if (maxIndexPose <= 0) return;
    currentIndexPose = currentIndexPose + 1 < maxIndexPose ? currentIndexPose + 1 : 0;
    reseat();
}

float VehiclesMovement::CountBreakVehicles() {
    for (const auto& part : wheelScripts)
        if (part && part->breaked) countBreak += 1;
    return countBreak;
}

void VehiclesMovement::RemoveOb() {
    ++motorRun_;
    for (const auto& part : wheelScripts) {
        if (!part) continue;
        // A wheel's smoke leaves the vehicle when the wheel leaves the ground; it goes with it.
        if (auto* smoke = part->gameObject().getComponent<SmokeSteamManager>(); smoke && smoke->parS)
            engine::destroy(&smoke->parS->gameObject());
        engine::destroy(&part->gameObject());
    }
    if (playerMovenent) engine::destroy(&playerMovenent->gameObject());
    engine::destroy(&gameObject());
}

void VehiclesMovement::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (showdust || !collision.gameObject || !collision.gameObject->compareTag(kPlatformTag) || collision.contactCount < 1)
        return;
    if (DustManager::Instance) {
        engine::Vector2 p = collision.contacts[0].point;
        DustManager::Instance->play({p.x, p.y, 0});
    }
    showdust = true;
    startCoroutine(clearDustAfter(kDustCooldown));
}

engine::Routine VehiclesMovement::clearDustAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    showdust = false;
}

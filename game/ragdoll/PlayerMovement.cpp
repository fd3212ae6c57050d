/*
 * Carries a ragdoll from its frozen pose through flight to the end of the attempt. _Start() makes
 * the bodies kinematic; _AddForceAtPosition() or StartWithVehicles() frees them and sets checking,
 * which lets update() watch for rest and finally call endOfAttempt(). The trigger callbacks keep
 * isAir, from which update() adds up timerAir, while countFlips() counts turns, and these totals
 * go to the score. awake() must have filled collisionControl and body before the joint and skin
 * methods have anything to act on.
 */
#include "game/ragdoll/PlayerMovement.h"

#include <cmath>

#include "engine/camera/CameraFollow.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Waits.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/levels/LevelTags.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/CollisionControl.h"
#include "game/ragdoll/DirectionAddForce.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/SoundScript.h"
#include "game/scoring/Rounding.h"
#include "game/scoring/ScoreManager.h"
#include "game/vehicles/VehiclesMovement.h"

using engine::Input;
using engine::Time;
using engine::Vector2;

// The position of a name is its bone number k: body holds that bone's renderers at 2k and 2k + 1,
// and kSpriteOfBone is read with the same k, so the order of both tables has to change together.
const std::array<const char*, 14> PlayerMovement::kBoneNames = {
    "head",   "arm_A",     "arm_A (1)", "arm_B", "arm_B (1)", "spine",  "spine (1)",
    "spine (2)", "leg_A", "leg_A (1)", "leg_B", "leg_B (1)", "foot_A", "foot_B"};

namespace {

// Skin sprite index per bone, in kBoneNames order.
constexpr std::array<int, 14> kSpriteOfBone = {0, 1, 2, 1, 2, 3, 4, 5, 6, 7, 6, 7, 8, 8};

// A key's position is its index into PlayerControlManager::skins, so reordering the names would
// dress bodies in other skins.
constexpr std::array<const char*, 18> kSkinKeys = {
    "FatMan", "SoldierMan", "RacerMan", "PixelMan", "RickMan", "MafiaMan", "ClowMan", "Worker", "Rough",
    "Vampire", "Mr. Magic", "Misfortune", "Yashiki", "Sogingkil", "Vandrel", "Zorvex", "Quillmar", "Cell"};

constexpr float kRestSpeed = 1;
constexpr float kJumpSpeed = 10;
constexpr float kPoseInertia = 0.34f;
constexpr float kJumpInertia = 0.05f;

} // namespace

int PlayerMovement::skinIndexFor(const std::string& currentChar) {
    for (size_t i = 0; i < kSkinKeys.size(); ++i)
        if (currentChar == kSkinKeys[i]) return static_cast<int>(i);
    return -1;
}

int PlayerMovement::skinSpriteOfBone(int bone) { return kSpriteOfBone[static_cast<size_t>(bone)]; }

// GetBody() has to come before Setskin(), which writes through the body array. collisionControl
// gets one entry per rg2dchils entry, null ones included, so the loops over it test each entry.
void PlayerMovement::awake() {
    if (!rg2d) rg2d = gameObject().getComponent<engine::Rigidbody2D>();
    collisionControl.clear();
    for (const auto& rb : rg2dchils)
        collisionControl.emplace_back(rb ? rb->gameObject().getComponent<CollisionControl>() : nullptr);
    powerEject = localEject ? powerLocalEject : BadLogic::powerEject;
    GetBody();
    Setskin(skinIndexFor(Saved::get(Keys::CurrentChar)));
}

// Builds 28 slots for 14 bones: the bone's own renderer at 2k and its CollisionControl's sprStatus
// at 2k + 1. A missing bone leaves both null, and Setskin() passes over them.
void PlayerMovement::GetBody() {
    body.assign(kBoneNames.size() * 2, nullptr);
    for (size_t k = 0; k < kBoneNames.size(); ++k) {
        engine::Transform* bone = transform().find(kBoneNames[k]);
        if (!bone) {
            engine::Debug::logWarning(gameObject().name + ": no bone \"" + kBoneNames[k] + "\"");
            continue;
        }
        auto* renderer = bone->gameObject().getComponent<engine::SpriteRenderer>();
        body[2 * k] = renderer;
        if (auto* cc = bone->gameObject().getComponent<CollisionControl>()) body[2 * k + 1] = cc->sprStatus;
    }
}

// An index of -1 or past the list leaves the template's sprites, as does an empty sprite name for
// that bone.
void PlayerMovement::Setskin(int skinIndex) {
    if (skinIndex < 0 || !PlayerControlManager::Instance) return;
    const auto& skins = PlayerControlManager::Instance->skins;
    if (static_cast<size_t>(skinIndex) >= skins.size()) return;
    const Skins& skin = skins[static_cast<size_t>(skinIndex)];
    for (size_t k = 0; k < kBoneNames.size() && 2 * k + 1 < body.size(); ++k) {
        const std::string& sprite = skin.bodysprites[static_cast<size_t>(kSpriteOfBone[k])];
        if (sprite.empty()) continue;
        if (body[2 * k]) body[2 * k]->setSprite(sprite);
        if (body[2 * k + 1]) body[2 * k + 1]->setSprite(sprite);
    }
}

void PlayerMovement::_Start() {
    if (pointStart) transform().setPosition(pointStart->position());
    if (rg2d) rg2d->setIsKinematic(true);
    _KinematicOfRg2dChils(true);
    setInertia(kPoseInertia);
    checking = changeLimit = setOnSidedown = jump = false;
    dame = true;
    angleMove = 0;
    // A scene without a GUIManager counts as the intro, where rest detection leaves the countdown,
    // camera and score alone.
    intro = !GUIManager::Instance;
}

// Order matters: a kinematic body ignores forces, so everything is made dynamic before the launch
// force is applied at the end of the frame. Setting jump and clearing setOnSidedown lets update()
// switch the joints once for this launch.
void PlayerMovement::_AddForceAtPosition() {
    checking = true;
    if (rg2d) rg2d->setIsKinematic(false);
    _KinematicOfRg2dChils(false);
    startCoroutine(launchAtEndOfFrame());
    timerAir = 0;
    setOnSidedown = false;
    jump = true;
    if (SoundScript::Instance) SoundScript::Instance->_PlayClipStart();
}

engine::Routine PlayerMovement::launchAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    if (!rg2d || !directionI) co_return;
    // With power 5500 and ratio 0.5 the force is 2750 times Direction. Applying it at the marker's
    // position rather than the centre of mass can also set the body spinning.
    Vector2 force = Vector2(directionI->Direction) * (power * ratio);
    rg2d->addForceAtPosition(force, directionI->transform().position(), engine::ForceMode2D::Force);
}

void PlayerMovement::_ADDFORCE(float ratioTemp) {
    ratio = ratioTemp;
    _AddForceAtPosition();
}

void PlayerMovement::StartWithVehicles() {
    checking = true;
    changeLimit = false;
    if (rg2d) rg2d->setIsKinematic(false);
    _KinematicOfRg2dChils(false);
    setInertia(kPoseInertia);
}

void PlayerMovement::_Eject(Vector2 direction) {
    setAllRgToJump();
    if (rg2d) rg2d->addForce(direction * powerEject, engine::ForceMode2D::Force);
}

void PlayerMovement::setInertia(float value) {
    for (const auto& rb : rg2dchils)
        if (rb) rb->setInertia(value);
}

void PlayerMovement::_KinematicOfRg2dChils(bool status) {
    for (const auto& rb : rg2dchils)
        if (rb) rb->setIsKinematic(status);
}

void PlayerMovement::setAllRgToJump() {
    engine::Debug::log("To Jump");
    changeLimit = false;
    for (const auto& cc : collisionControl)
        if (cc) cc->_setAngleOnJump();
}

void PlayerMovement::setAllToNormal() {
    engine::Debug::log("To normal");
    for (const auto& cc : collisionControl)
        if (cc) cc->_setAngleNormal();
}

void PlayerMovement::CheckMagnet() {
    if (!magnetCollider || !magnetComponent) return;
    magnetCollider->setEnabled(BadLogic::magnet);
    magnetComponent->setEnabled(BadLogic::magnet);
}

void PlayerMovement::CheckFlyer() {
    if (flyer) flyer->setActive(BadLogic::flyer);
}

void PlayerMovement::showBoneALL() {
    if (isShowBoneall) return;
    isShowBoneall = true;
    for (const auto& cc : collisionControl)
        if (cc) cc->showBoneAll();
}

void PlayerMovement::_takeDameALL() {
    for (const auto& cc : collisionControl)
        if (cc) cc->_TakeDame();
}

void PlayerMovement::followCamera(bool on) {
    if (PlayerControlManager::Instance && PlayerControlManager::Instance->procamera)
        PlayerControlManager::Instance->procamera->setEnabled(on);
}

void PlayerMovement::update() {
    float v = rg2d ? rg2d->velocity().magnitude() : 0.0f;
    if (checking) restDetection(v);
    // Happens once per launch, when the speed passes 10; setOnSidedown blocks repeats until the
    // next _AddForceAtPosition(), and a body with withVehicles set is left out.
    if (!withVehicles && jump && !setOnSidedown && v > kJumpSpeed) {
        setOnSidedown = true;
        setInertia(kJumpInertia);
        setAllRgToJump();
    }
    countFlips();
    if (isAir) timerAir += Time::deltaTime();
}

// timer runs down from 3 while the speed is under 1, and any faster frame puts it back to 3. Below
// 2.5, after half a second at rest, the countdown shows and the camera stops; below -0.4, after
// 3.4 s, the attempt ends.
void PlayerMovement::restDetection(float v) {
    GUIManager* gui = GUIManager::Instance.get();
    if (v < kRestSpeed) {
        timer -= Time::deltaTime();
        if (timer < 2.5f) {
            if (!intro) {
                if (gui) gui->_Countdown(std::to_string(scoring::nearestEven(timer + 1)));
                followCamera(false);
            }
            dame = false;
        }
        if (timer < -0.4f) {
            if (!intro) endOfAttempt();
            // Clearing checking stops update() from calling this again, so an attempt ends once.
            checking = false;
            dame = false;
        }
    } else {
        dame = true;
        timer = 3;
        if (!intro) {
            if (gui) gui->disable_txtCountdown();
            followCamera(true);
        }
    }
}

void PlayerMovement::endOfAttempt() {
    // The score, the coins, the mission and the level's points each save as they change: one
    // transaction for them all, made before this returns, and they are durable together.
    const engine::SettingsStore::SaveBatch saves(engine::Prefs::store());
    GUIManager* gui = GUIManager::Instance.get();
    ScoreManager* score = ScoreManager::Instance.get();
    if (score && score->checkScore()) {
        // Vehicle parts break only on a ride; on foot the category is 0.
        PlayerControlManager* control = PlayerControlManager::Instance.get();
        float vehicleBreaks =
            control && control->vehiclesMovement ? control->vehiclesMovement->CountBreakVehicles() : 0;
        score->SetScoreALL(timerAir, static_cast<float>(countTimeBone), angleMove, vehicleBreaks);
        BadLogic::playing = false;
        if (gui) {
            gui->OnEndGame();
            gui->disable_txtCountdown();
        }
    } else if (gui) {
        gui->_reset();
    }
}

void PlayerMovement::countFlips() {
    // The body's own angle, read in [0, 360) as the transform's Euler z would be, without making
    // a quaternion and taking it apart every frame.
    float z = rg2d ? rg2d->rotation() : transform().eulerAngles().z;
    // fmod leaves an angle under a turn as it is: most frames need no division.
    if (!(std::fabs(z) < 360.0f)) z = std::fmod(z, 360.0f);
    // fmod keeps the sign, so -750 becomes -30 and then 330.
    if (z < 0) z += 360.0f;
    // addFlipTime allows one count per turn: after a count at 359, rocking to 2 and back adds
    // nothing, because the angle must first be seen between 50 and 300.
    if (z > 358 && !addFlipTime) {
        addFlipTime = true;
        angleMove += 1;
    }
    if (z > 50 && z < 300) addFlipTime = false;
}

void PlayerMovement::fixedUpdate() {
    if (!BadLogic::flyer) return;
    float h = Input::getAxis("Horizontal"), v = Input::getAxis("Vertical");
    if (std::fabs(h) < 0.25f && std::fabs(v) < 0.25f) return;
    // Steering builds up to full strength over about ten physics steps; at smoothness 0.5 and h =
    // 1 the head's velocity is set to 7.5 sideways, replacing whatever it had.
    if (smoothness < 1) smoothness += 0.1f;
    if (headd) headd->setVelocity(Vector2{h, v} * (smoothness * speed));
}

bool PlayerMovement::magnetFieldOn() const {
    return magnetCollider && magnetCollider->isActiveAndEnabled() && magnetCollider->usedByEffector();
}

void PlayerMovement::onTriggerStay2D(engine::Collider2D& other) {
    // Every step for every trigger touched: compare a tag only when its answer can change something,
    // and look at the magnet only for a touch that would change something.
    engine::GameObject& go = other.gameObject();
    const bool landed = isAir && go.compareTag(kPlatformTag);
    const bool reachedEnd = !changeLimit && go.compareTag(kCheckEndTag);
    if ((!landed && !reachedEnd) || magnetFieldOn()) return;
    if (landed) isAir = false;
    if (reachedEnd) {
        setAllToNormal();
        // Latched so that the joints are set back once, until changeLimit is cleared, as
        // setAllRgToJump() does.
        changeLimit = true;
    }
}

void PlayerMovement::onTriggerExit2D(engine::Collider2D& other) {
    if (magnetFieldOn()) return;
    // If the body still touches another platform trigger, the next onTriggerStay2D() turns isAir
    // off again, so little or no air time is added.
    if (other.gameObject().compareTag(kPlatformTag)) isAir = true;
}

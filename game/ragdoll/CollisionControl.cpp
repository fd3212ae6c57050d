/*
 * Turns a joint's reaction force at a collision into points, a tint and possibly a break.
 * onCollisionEnter2D() measures the force and passes it to hit(), which drops contacts that do not
 * count and derives an alpha from 0 to 255 that decides break, blood and dust. The coroutine
 * hitEffect() then fades the tint and clears blockdame, the lock that hit() and _TakeDame() set to
 * ignore further hits meanwhile. showBoneAll() holds the same lock for a full second. Joint limits
 * start out normal or close around the seated pose, and a break restores the normal ones.
 */
#include "game/ragdoll/CollisionControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Waits.h"
#include "game/persistence/Keys.h"
#include "game/levels/LevelTags.h"
#include "game/persistence/Saved.h"
#include "game/persistence/SavedRecords.h"
#include "game/ragdoll/CheckBlood.h"
#include "game/ragdoll/DustManager.h"
#include "game/ragdoll/FileSetup.h"
#include "game/ragdoll/ImpactShake.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/ragdoll/SlowMotionManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/SoundScript.h"
#include "game/scoring/ScoreManager.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Applies only to hits below maxForce; stronger ones score whatever their size.
constexpr float kScoreThreshold = 200;
constexpr float kExtremeForce = 1000000;
// Forces above this count as this much: 100 times the x-ray threshold, far below int overflow.
constexpr float kMaxCountedForce = 100 * kExtremeForce;
constexpr int kBreakAlpha = 219;  // strictly above breaks
constexpr int kBloodAlpha = 180;
constexpr int kDustAlpha = 120;

bool isStopper(const GameObject& o) {
    return o.layer() == CollisionControl::kStopperLayer || o.layer() == CollisionControl::kSoftStopperLayer;
}

// These skins keep a white base colour, so the scene's body colour does not tint their sprites.
bool ownColourSkin(const std::string& key) {
    return key == "Vandrel" || key == "Zorvex" || key == "Quillmar" || key == "Cell";
}

} // namespace

void CollisionControl::awake() {
    playerLayer_ = engine::Layers::nameToLayer("Player");
    hingeJoint2D = gameObject().getComponent<engine::HingeJoint2D>();
    movement = gameObject().getComponentInParent<PlayerMovement>();
    withVehicles = movement && movement->withVehicles;
    const std::string& name = gameObject().name;
    // Must run before the limits are applied below. From the default upper limit of 30, the three
    // spine bones get 45, 50 and 60.
    if (name == "spine") angleNormal[1] += 15;
    else if (name == "spine (1)") angleNormal[1] += 20;
    else if (name == "spine (2)") angleNormal[1] += 30;
    if (!withVehicles) {
        setJointLimits(angleNormal);
    } else if (hingeJoint2D) {
        // Allows 10 degrees either side of the angle the joint has now, so a joint at 25 may move
        // from 15 to 35 and the riding pose holds.
        float a = hingeJoint2D->jointAngle();
        angleIdleWithVehicle = {a - 10, a + 10};
        setJointLimits(angleIdleWithVehicle);
    }
}

void CollisionControl::start() {
    sprMain = gameObject().getComponent<engine::SpriteRenderer>();
    // A scene without a GUIManager runs as an intro: hits there give no points, sounds, camera
    // shake or slow motion.
    intro = !GUIManager::Instance;
    if (!SETUP) SETUP = gameObject().world().findObjectOfType<FileSetup>();
    colorBase = SETUP ? SETUP->colorNormal[HidenBody ? 1 : 0] : engine::Color::white();
    if (!intro && ownColourSkin(Saved::get(Keys::CurrentChar))) colorBase = engine::Color::white();
    if (sprMain) sprMain->color = colorBase;
    if (sprStatus) {
        colorStatus = Color32::from(sprStatus->color);
        // Later changes touch only this alpha byte, so the overlay can stay enabled and is hidden
        // by being transparent.
        colorStatus.a = 0;
        sprStatus->color = colorStatus.toColor();
        sprStatus->setEnabled(true);
    }
    if (sprHit) sprHit->setEnabled(false);
    if (gameObject().name == "head")
        if (engine::Transform* neck = transform().find("spine"))
            if (auto* r = neck->gameObject().getComponent<engine::SpriteRenderer>()) r->color = colorBase;
}

long CollisionControl::physicsStep() const {
    return gameObject().world().system<engine::PhysicsWorld>().stepCount();
}

void CollisionControl::noteForce(float force) {
    measured_ = force;
    measuredAtStep_ = physicsStep();
}

float CollisionControl::totalTemp() const {
    if (measuredAtStep_ == physicsStep()) return measured_;
    return hingeJoint2D ? hingeJoint2D->reactionForce().magnitude() : 0.0f;
}

void CollisionControl::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    Vector2 point = collision.contactCount > 0 ? collision.contacts[0].point : Vector2(transform().position());
    float force = hingeJoint2D ? hingeJoint2D->reactionForce().magnitude() : 0.0f;
    hit(*collision.gameObject, point, force);
}

void CollisionControl::hit(GameObject& other, Vector2 contactPoint, float jointForce) {
    bool stopper = isStopper(other);
    // Comes before the dame check, so a stopper brakes the body even while damage is off.
    if (stopper && movement && movement->rg2d) movement->rg2d->setVelocity({1, 1});
    if (!movement || !movement->dame) return;
    // Stamped before the next two checks so that a contact they turn away reads as 0 for this
    // step; an accepted hit overwrites it.
    noteForce(0);
    if (other.layer() == playerLayer_) return;
    if (blockdame) return;
    // Further contacts are ignored until the lock is cleared, so one impact with several contacts
    // counts once. Player-layer contacts have already returned and cannot use it up.
    blockdame = true;

    // A solver blow-up can report absurd or non-finite forces; they must not wrap the score.
    float f = stopper ? kStopperForce
                      : std::isfinite(jointForce) ? std::clamp(jointForce, 0.0f, kMaxCountedForce)
                                                  : 0.0f;
    noteForce(f);
    int alpha;
    // With maxForce at 1000, a force of 1500 gives 300 points and full alpha, 600 gives 60 points
    // and alpha 153 (dust, but no blood or break), and 150 gives no points but a faint tint of 38.
    if (f >= maxForce) {
        alpha = 255;
        if (!intro) addScore(static_cast<int>(f * 0.2f));
    } else {
        alpha = maxForce > 0 ? static_cast<int>(f / maxForce * 255.0f) : 255;
        if (f > kScoreThreshold && !intro) addScore(static_cast<int>(f * 0.1f));
    }

    if (f > kExtremeForce) {
        movement->showBoneALL();
        if (SavedRecords::saveData().onVibra) {
            engine::Input::vibrate();
            engine::Debug::log("==== rung bần bật");
        } else {
            engine::Debug::log("==== tat rung");
        }
    }

    // Hiding blood hides only the splashes: breaks, the lock and the tint run either way.
    bool blood = CheckBlood::blood;
    showbone = alpha > kBreakAlpha;
    if (!intro && ImpactShake::Instance) ImpactShake::Instance->onImpact(maxForce > 0 ? f / maxForce : 1, showbone);
    Vector2 bonePosition = transform().position();
    DustManager* dust = DustManager::Instance.get();
    if (blood && alpha >= kBloodAlpha && dust) dust->playBlood(intro ? bonePosition : contactPoint);

    bool dusty = other.compareTag(kPlatformTag) || stopper || other.layer() == kDustyLayer;
    if (alpha >= kDustAlpha && dusty) {
        if (!intro) {
            if (dust) dust->play(contactPoint);
            if (SoundScript* sound = SoundScript::Instance.get()) {
                sound->_PlayClipHitBody();
                if (!showbone) sound->_PlayClipHurtBody0();
            }
        } else if (blood && dust) {
            dust->playBlood(bonePosition);
        }
    }

    // While the all-bones display runs, boneAllEffect() ends the tint and the lock; a fade started
    // here would clear both too early.
    if (!isShowbomeAll) startCoroutine(hitEffect(alpha));
}

void CollisionControl::addScore(int points) const {
    if (ScoreManager::Instance) ScoreManager::Instance->SetScore(points);
}

engine::Routine CollisionControl::hitEffect(int alpha) {
    // Copied so that the steps after the waits follow this hit, whatever showbone holds by then.
    bool broke = showbone;
    if (broke) {
        // A broken bone leaves the jump or riding limits and gets its normal range.
        _setAngleNormal();
        if (movement) movement->countTimeBone += 1;
        if (!intro) {
            if (SlowMotionManager::Instance) SlowMotionManager::Instance->_SlowOnHit();
            if (SoundScript* sound = SoundScript::Instance.get()) {
                sound->_PlayClipBoneBreak();
                sound->_PlayClipHurtBody();
            }
        }
    }
    applyStatus(alpha);
    if (broke && sprHit) sprHit->setEnabled(true);
    co_await engine::WaitForSeconds(0.1f);
    // An alpha of 220 shows as 220, then 110 after 0.1 s, then 0 after 0.2 s, when the lock opens.
    alpha /= 2;
    applyStatus(alpha);
    co_await engine::WaitForSeconds(0.1f);
    applyStatus(0);
    if (broke) {
        if (sprHit) sprHit->setEnabled(false);
        showbone = false;
    }
    blockdame = false;
}

void CollisionControl::applyStatus(int alpha) {
    // Callers must keep alpha within 0 to 255, since the cast wraps: 256 would become 0 and show
    // no tint.
    colorStatus.a = static_cast<std::uint8_t>(alpha);
    if (sprStatus) sprStatus->color = colorStatus.toColor();
}

void CollisionControl::setJointLimits(const std::array<float, 2>& limits) {
    angleLimit = {limits[0], limits[1]};
    if (!hingeJoint2D) return;
    hingeJoint2D->setLimits(angleLimit);
    hingeJoint2D->setUseLimits(true);
}

void CollisionControl::_setAngleNormal() { setJointLimits(angleNormal); }

void CollisionControl::_setAngleOnJump() { setJointLimits(angleOnJump); }

void CollisionControl::showBoneAll() {
    blockdame = true;
    isShowbomeAll = true;
    if (sprHit) sprHit->setEnabled(true);
    applyStatus(255);
    startCoroutine(boneAllEffect());
}

engine::Routine CollisionControl::boneAllEffect() {
    co_await engine::WaitForSeconds(1);
    blockdame = false;
    if (sprHit) sprHit->setEnabled(false);
    applyStatus(0);
    isShowbomeAll = false;
    if (movement) movement->isShowBoneall = false;
}

// Applies a hit without any force. Alpha stays 0 for a bone with a positive maxForce, so it only
// holds the lock for the length of the fade; a maxForce of 0 or less gives 255 and breaks the
// bone.
void CollisionControl::_TakeDame() {
    if (!movement || !movement->dame) return;
    noteForce(0);
    if (blockdame) return;
    blockdame = true;
    int alpha = 0;
    if (maxForce <= 0) {
        alpha = 255;
        if (!intro) addScore(0);
    }
    showbone = alpha > kBreakAlpha;
    if (!intro && ImpactShake::Instance) ImpactShake::Instance->onImpact(0, showbone);
    startCoroutine(hitEffect(alpha));
    // The lock is already set, so if this call leads back to the same bone, it returns at the
    // blockdame test.
    movement->_takeDameALL();
}

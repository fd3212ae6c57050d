/*
 * Decides from each collision whether the crate goes off, then hands the visible blast to a
 * separate effect object and removes or disables the crate. The starting pose is recorded in
 * start, and rebuild uses it to bring back a crate that was only switched off.
 */
#include "game/hazards/TNTScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/hazards/EffectTNT.h"
#include "game/hazards/GunTrigger.h"
#include "game/ragdoll/SlowMotionManager.h"

void TNTScript::start() {
    if (effect) effect->transform().setParent(nullptr);
    home_ = transform().position();
    homeRotation_ = transform().rotation();
    placed_ = true;
}

void TNTScript::onCollisionEnter2D(const engine::Collision2D& collision) {
    // Several contacts of one step may arrive after the crate already went off.
    if (!gameObject().activeInHierarchy() || gameObject().destroyRequested()) return;
    bool ragdoll = collision.gameObject && collision.gameObject->layer() == hazards::kPlayerLayer;
    // The comparison is strict: with breakForce 4 an impact of exactly 4 m/s does nothing and 4.1
    // sets the crate off. A ragdoll part needs no minimum speed.
    if (ragdoll || collision.relativeVelocity.magnitude() > breakForce) playEffect();
}

void TNTScript::playEffect() {
    if (SlowMotionManager::Instance) SlowMotionManager::Instance->_SlowOnHit();
    if (effect) {
        effect->gameObject().setActive(true);
        // The effect was detached in start and no longer follows the crate, so it is moved to the
        // crate's current position before it plays.
        effect->transform().setPosition(transform().position());
        effect->Play();
    }
    if (gameObject().compareTag(kOneShotTag))
        engine::destroy(&gameObject());
    else
        gameObject().setActive(false);
}

void TNTScript::rebuild() {
    if (effect) effect->retire();
    // Until start has run there is no recorded pose, and restoring one would move the crate to a
    // default position.
    if (!placed_) return;
    transform().setPosition(home_);
    transform().setRotation(homeRotation_);
    if (auto* body = gameObject().getComponent<engine::Rigidbody2D>()) {
        // Clearing both velocities keeps the crate from carrying its old motion into the restored
        // pose.
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
    gameObject().setActive(true);
}

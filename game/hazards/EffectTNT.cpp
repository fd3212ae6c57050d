#include "game/hazards/EffectTNT.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "game/hazards/TNTScript.h"
#include "game/ragdoll/ImpactShake.h"

void EffectTNT::awake() {
    if (circleCollider2D) {
        startRadius_ = circleCollider2D->radius();
        circleCollider2D->setEnabled(false);
    }
}

void EffectTNT::Play() {
    if (parS) {
        parS->clear();
        parS->play();
    }
    if (ads) ads->play();
    playing = true;
    if (circleCollider2D) {
        // A rebuilt crate's blast grows again from the content's radius, not from the last one.
        circleCollider2D->setRadius(startRadius_);
        circleCollider2D->setEnabled(true);
    }
    if (ImpactShake::Instance) ImpactShake::Instance->onBlast(maxRadius);
    startCoroutine(_delay());
}

void EffectTNT::fixedUpdate() {
    if (!circleCollider2D) return;
    engine::CircleCollider2D& circle = *circleCollider2D;
    if (playing) {
        if (circle.radius() < maxRadius) {
            circle.setRadius(circle.radius() + kGrowthPerStep);
        } else {
            circle.setEnabled(false);
            playing = false;
        }
    } else if (circle.enabled()) {
        circle.setEnabled(false);
    }
}

void EffectTNT::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (!playing || !collision.gameObject) return;
    auto* crate = collision.gameObject->getComponent<TNTScript>();
    if (crate && crate->effect != this && collision.gameObject->activeInHierarchy()) crate->playEffect();
}

engine::Routine EffectTNT::_delay() {
    co_await engine::WaitForSecondsRealtime(kLifetime);
    retire();
}

void EffectTNT::retire() {
    playing = false;
    if (circleCollider2D) circleCollider2D->setEnabled(false);
    if (gameObject().compareTag(TNTScript::kOneShotTag))
        engine::destroy(&gameObject());
    else
        gameObject().setActive(false);
}

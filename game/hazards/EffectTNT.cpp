/*
 * Runs one blast from start to retirement. Play shows the effects, enables the sensing circle at
 * its starting radius and starts the lifetime coroutine; fixedUpdate then widens the circle, and
 * each collider it meets arrives in onTriggerEnter2D. There crates are tested first, then meteors,
 * and only then is a plain dynamic body pushed. `playing` gates the sensing, and `pushed_` holds
 * the bodies already handled by the current blast.
 */
#include "game/hazards/EffectTNT.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "game/hazards/MeteoChil.h"
#include "game/hazards/TNTScript.h"
#include "game/ragdoll/ImpactShake.h"

void EffectTNT::awake() {
    if (circleCollider2D) {
        // Read before any blast changes the radius, since Play restores the circle from this
        // value.
        startRadius_ = circleCollider2D->radius();
        circleCollider2D->setIsTrigger(true);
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
    // A new blast may push bodies that the previous one had already pushed.
    pushed_.clear();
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
            // From a radius of 1 to a maxRadius of 3 takes about 20 steps; the circle is switched
            // off on the step after it reaches the limit.
            circle.setRadius(circle.radius() + kGrowthPerStep);
        } else {
            circle.setEnabled(false);
            playing = false;
        }
    } else if (circle.enabled()) {
        circle.setEnabled(false);
    }
}

void EffectTNT::onTriggerEnter2D(engine::Collider2D& other) {
    if (!playing) return;
    engine::GameObject& object = other.gameObject();
    if (object.destroyRequested() || !object.activeInHierarchy()) return;
    engine::Rigidbody2D* body = other.attachedRigidbody();
    auto* crate = object.getComponent<TNTScript>();
    // The collider may sit on a child, so the object that owns the body is searched too.
    if (!crate && body) crate = body->gameObject().getComponent<TNTScript>();
    if (crate) {
        // A blast must not set off the crate it belongs to.
        if (crate->effect != this && crate->gameObject().activeInHierarchy()) crate->playEffect();
        return;
    }
    auto* meteor = body ? body->gameObject().getComponent<MeteoChil>() : object.getComponent<MeteoChil>();
    if (meteor) {
        if (meteor->tnt != this) meteor->strike();
        return;
    }
    if (body && body->bodyType() == engine::RigidbodyType2D::Dynamic && body->simulated()) push(*body);
}

float EffectTNT::pushSpeedAt(float distance) const {
    const float reach = std::max(maxRadius, 1e-3f);
    // With the defaults, a distance of 1.5 gives 1 - 0.6 × 0.5 = 0.7 and a speed of 8.4; from 3
    // units on the clamp holds it at 4.8.
    const float share = 1.0f - (1.0f - rimShare) * std::clamp(distance / reach, 0.0f, 1.0f);
    return pushSpeed * share;
}

void EffectTNT::push(engine::Rigidbody2D& body) {
    for (const auto& p : pushed_)
        if (p.get() == &body) return;
    pushed_.emplace_back(&body);
    const engine::Vector3 c = transform().position();
    const engine::Vector2 away = body.worldCenterOfMass() - engine::Vector2{c.x, c.y};
    const float distance = away.magnitude();
    // A body straight to the right gets (1, 0.6) before normalising. A body on the centre has no
    // direction and goes up, as does one straight below when a lift of 1 cancels the sum.
    engine::Vector2 dir = (distance > 1e-4f ? away / distance : engine::Vector2{0, 1}) + engine::Vector2{0, lift};
    dir = dir.magnitude() > 1e-4f ? dir / dir.magnitude() : engine::Vector2{0, 1};
    const float speed = pushSpeedAt(distance);
    const engine::Vector2 v = body.velocity();
    const float outward = v.x * dir.x + v.y * dir.y;
    if (outward >= speed) return;
    // Adds only the missing part: at 5 outward and a target of 8.4 the body gains 3.4, while its
    // sideways motion stays.
    body.setVelocity(v + dir * (speed - outward));
}

engine::Routine EffectTNT::_delay() {
    // Real time lets the effect retire even while the game's time scale is slowed or zero.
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

/*
 * Flies an arrow along a straight line and stops it at the first player-layer or platform-tagged
 * object it hits. start fixes the direction once, so a target that moves later is not followed.
 * fixedUpdate renews the velocity each physics step until a hit removes the body and disables the
 * script.
 */
#include "game/hazards/ArrowScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/hazards/GunTrigger.h"
#include "game/levels/LevelTags.h"

void ArrowScript::awake() {
    if (!rg2d) rg2d = gameObject().getComponent<engine::Rigidbody2D>();
}

void ArrowScript::start() {
    // With no target an arrow flies along its own facing (−x, as the art points).
    engine::Vector3 from = transform().position();
    engine::Vector3 to = target ? target->position() : from - transform().right();
    engine::Vector2 d{to.x - from.x, to.y - from.y};
    float len = d.magnitude();
    // Scaled to length 1, so distance does not affect speed: an offset of (3, 4) becomes (0.6,
    // 0.8). A zero offset would divide by zero and flies left instead.
    direction = len > 0 ? engine::Vector2{d.x / len, d.y / len} : engine::Vector2{-1, 0};
}

void ArrowScript::fixedUpdate() {
    if (!rg2d) return;
    // The step length is part of the speed: 500 at a 0.02 s step gives a velocity of 10.
    const float k = moveSpeed * engine::Time::fixedDeltaTime();
    rg2d->setVelocity({direction.x * k, direction.y * k});
}

void ArrowScript::onCollisionEnter2D(const engine::Collision2D& collision) {
    // Further contacts may still be reported after the first; stuck_ keeps the body from being
    // destroyed twice.
    if (stuck_ || !collision.gameObject) return;
    const bool sticks = collision.gameObject->layer() == hazards::kPlayerLayer || collision.gameObject->compareTag(kPlatformTag);
    if (!sticks) return;
    stuck_ = true;
    if (rg2d) gameObject().world().destroy(rg2d.get());
    setEnabled(false);
    transform().setRotation(engine::Quaternion::euler(0, 0, kStuckAngle));
}

/*
 * Reacts to contact with the player layer by raising onTarget, which ends the homing loop in
 * RocketGun::ShotRocket, and by pushing the struck body.
 */
#include "game/hazards/RocketBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/hazards/GunTrigger.h"

void RocketBullet::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != hazards::kPlayerLayer) return;
    // Set before the rigidbody test, so a part without a body still stops the homing.
    onTarget = true;
    if (!collision.rigidbody) return;
    engine::Vector3 up = transform().up();
    collision.rigidbody->addForce({-knock * up.x, -knock * up.y}, engine::ForceMode2D::Impulse);
}

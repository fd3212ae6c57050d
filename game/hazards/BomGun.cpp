/*
 * Fires a burst through a coroutine that restarts itself. A ragdoll part entering the trigger
 * latches `fire`, stores its parent as `player` and starts `_shot`, which throws one projectile,
 * pauses and starts the next run while `n` lasts. Switching the object on again runs onEnable,
 * which clears the latch and refills `n`, so the gun can fire anew.
 */
#include "game/hazards/BomGun.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "game/hazards/GunTrigger.h"
#include "game/hazards/PlaneAim.h"

void BomGun::onEnable() {
    fire = false;
    n = NumberBullet;
}

void BomGun::onTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* target = hazards::triggeringPlayer(other, fire);
    if (!target) return;
    fire = true;
    player = target;
    startCoroutine(_shot());
}

void BomGun::fixedUpdate() {
    if (engine::Input::getKeyDown(engine::Key::G)) Shot();
}

void BomGun::Shot() {
    if (!player || !bom) return;
    engine::Vector3 from = transform().position();
    engine::Vector3 to = player->transform().position();
    hazards::aimAt(transform(), to);
    float dx = to.x - from.x, dy = to.y - from.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // A target exactly on the gun gives no direction, and the divisions below would produce NaN.
    if (!(len > 0)) return;
    engine::GameObject* shot = gameObject().world().instantiate(*bom, from, {}, &transform());
    shot->setActive(true);
    hazards::flash(muzzle.get());
    if (auto* body = shot->getComponent<engine::Rigidbody2D>())
        body->addForce({force * dx / len, force * dy / len}, engine::ForceMode2D::Impulse);
}

engine::Routine BomGun::_shot() {
    Shot();
    co_await engine::WaitForSeconds(kShotPause);
    // With NumberBullet at 2, `n` goes 2, 1, 0 and three shots leave; the third run still waits,
    // then ends.
    if (n > 0) {
        --n;
        startCoroutine(_shot());
    }
}

/*
 * A player entering the trigger starts a chain of timed shots, and each shot runs its own
 * coroutine that steers one rocket frame by frame. The fire flag is raised by the first accepted
 * trigger and cleared only in onEnable, so the gun has to be enabled again to be rearmed. Rockets
 * in flight share nothing but the gun's settings and its visible launcher.
 */
#include "game/hazards/RocketGun.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "game/hazards/GunTrigger.h"
#include "game/hazards/PlaneAim.h"
#include "game/hazards/RocketBullet.h"

void RocketGun::onEnable() {
    fire = false;
    n = NumberBullet;
}

void RocketGun::onTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* target = hazards::triggeringPlayer(other, fire);
    if (!target) return;
    fire = true;
    player = target;
    startCoroutine(_shot());
}

engine::Routine RocketGun::_shot() {
    startCoroutine(ShotRocket(player));
    co_await engine::WaitForSeconds(kShotPause);
    // n counts the shots that follow the current one, so NumberBullet 1 gives a rocket at once and
    // another 0.8 s later.
    if (n > 0) {
        --n;
        startCoroutine(_shot());
    }
}

engine::Routine RocketGun::ShotRocket(engine::Ref<engine::GameObject> targetHit) {
    co_await engine::WaitForNextFrame();
    if (!Rocket) co_return;
    engine::GameObject* rocket = gameObject().world().instantiate(*Rocket, transform().position(), {}, &transform());
    rocket->setActive(true);
    hazards::flash(muzzle.get());
    engine::Ref<RocketBullet> bullet = rocket->getComponent<RocketBullet>();
    engine::Ref<engine::GameObject> self = rocket;
    // The references are tested again after each wait, since the rocket or the target may have
    // been destroyed in between. A rocket without a RocketBullet has no strike flag to stop it.
    while (self && targetHit && !(bullet && bullet->onTarget)) {
        engine::Vector3 to = targetHit->transform().position();
        engine::Transform& t = self->transform();
        hazards::aimAt(t, to);
        if (SpriteGun) hazards::aimAt(SpriteGun->transform(), to);
        engine::Vector3 at = t.position();
        float dx = to.x - at.x, dy = to.y - at.y;
        float len = std::sqrt(dx * dx + dy * dy);
        float step = kSpeed * engine::Time::deltaTime();
        // Landing exactly on the target when it is within one step prevents overshoot. With a
        // frame of 0.02 s the step is 0.46 units; z is kept either way.
        if (len <= step) t.setPosition({to.x, to.y, at.z});
        else if (len > 0) t.setPosition({at.x + dx / len * step, at.y + dy / len * step, at.z});
        co_await engine::WaitForNextFrame();
    }
}

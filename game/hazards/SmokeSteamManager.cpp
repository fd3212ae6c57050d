/*
 * Probes for ground below a check point each frame and starts the smoke when the wheel turns fast
 * enough. The first probe that finds nothing sets enablePars, which ends all further updates and
 * hands the smoke to a coroutine that detaches it and later switches it off.
 */
#include "game/hazards/SmokeSteamManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Waits.h"

void SmokeSteamManager::awake() {
    maskGround = engine::Layers::nameToLayer("GROUND");
    if (parS) parS->stop();
}

void SmokeSteamManager::update() {
    // A negative maskGround means the layer name was not found; it must not reach the bit shift
    // below.
    if (enablePars || !transCheck || maskGround < 0) return;
    engine::Vector3 from = transCheck->position();
    engine::RaycastHit2D hit = engine::Physics2D::raycast({from.x, from.y}, {0, -1}, kProbe, 1u << maskGround);
    if (!hit.collider) {
        enablePars = true;
        startCoroutine(cutOff());
        return;
    }
    if (!parS) return;
    if (wheel2D) {
        // The absolute value accepts both directions, so -12 counts as 12. Testing isPlaying keeps
        // a spinning wheel from clearing its own smoke every frame.
        if (std::abs(wheel2D->jointSpeed()) > kSmokeSpeed && !parS->isPlaying()) {
            parS->clear();
            parS->play();
        }
    } else if (parS->isPlaying()) {
        parS->stop();
    }
}

engine::Routine SmokeSteamManager::cutOff() {
    engine::Ref<engine::ParticleSystem> smoke = parS;
    // Without a parent the smoke stays behind in the world instead of travelling with the vehicle.
    if (smoke) smoke->transform().setParent(nullptr);
    co_await engine::WaitForSecondsRealtime(kFadeSeconds);
    if (smoke) smoke->gameObject().setActive(false);
}

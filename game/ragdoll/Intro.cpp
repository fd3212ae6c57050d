/*
 * Runs the menu ride: Intro readies the vehicle at once and later launches it with ratio 1, the
 * most the power bar can give.
 */
#include "game/ragdoll/Intro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "game/ragdoll/SlowMotionIntro.h"
#include "game/vehicles/VehiclesMovement.h"

void Intro::awake() {
    if (!vehiclesMovement) return;
    vehiclesMovement->_Start();
    startCoroutine(drive());
}

engine::Routine Intro::drive() {
    co_await engine::WaitForSecondsRealtime(kDriveDelay);
    if (vehiclesMovement) vehiclesMovement->_MoveVehicles(1);
}

void CheckIntro::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer() == engine::Layers::nameToLayer("Default")) return;
    if (!play) {
        play = true;
        if (pars) pars->play();
    }
    // Each qualifying entry reaches this call, while play limits the particles to the first.
    if (SlowMotionIntro::Instance) SlowMotionIntro::Instance->startSlow();
}

/*
 * Plays the particles on each activation and deactivates the object when they stop; clearing on
 * disable lets the next use start empty.
 */
#include "game/ragdoll/HitControl.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void HitControl::onEnable() {
    if (!pars) pars = gameObject().getComponent<engine::ParticleSystem>();
    if (pars) pars->play();
}

void HitControl::update() {
    if (pars && !pars->isPlaying()) gameObject().setActive(false);
}

void HitControl::onDisable() {
    if (pars) pars->clear();
}

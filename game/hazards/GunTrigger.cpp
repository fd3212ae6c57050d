/*
 * Decides whether an entering collider wakes a gun, and restarts the muzzle flash for a shot.
 */
#include "game/hazards/GunTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/ragdoll/BadLogic.h"

namespace hazards {

engine::GameObject* triggeringPlayer(engine::Collider2D& other, bool fired) {
    if (fired || !BadLogic::playing) return nullptr;
    engine::GameObject& part = other.gameObject();
    if (part.layer() != kPlayerLayer) return nullptr;
    // The parent stands for the whole ragdoll, so whichever part enters first gives the same kind
    // of target; a part without a parent wakes nothing.
    engine::Transform* parent = part.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

void flash(engine::ParticleSystem* muzzle) {
    if (!muzzle) return;
    muzzle->clear();
    muzzle->stop();
    muzzle->play();
}

} // namespace hazards

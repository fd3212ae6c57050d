/*
 * Claims the scene's single instance slot and passes each spark request to the pool.
 */
#include "game/hazards/GearEffectMan.h"

#include "game/ragdoll/CreateObjectPooling.h"

void GearEffectMan::awake() { Instance.claim(*this); }

void GearEffectMan::onDestroy() { Instance.release(*this); }

void GearEffectMan::play(engine::Vector3 pos) {
    if (Ob) Ob->_ChooseEffect(pos);
}

#include "game/ragdoll/CheckBlood.h"

#include "game/ragdoll/SavedSwitches.h"

void CheckBlood::awake() {
    if (!instance) instance = this;
    blood = SavedSwitches::showBlood();
}

void CheckBlood::onDestroy() {
    if (instance.get() == this || !instance) instance.reset();
}

#include "game/ragdoll/CheckBlood.h"

#include "game/persistence/SavedRecords.h"

void CheckBlood::awake() {
    if (!instance) instance = this;
    blood = SavedRecords::saveData().showBlood;
}

void CheckBlood::onDestroy() {
    if (instance.get() == this || !instance) instance.reset();
}

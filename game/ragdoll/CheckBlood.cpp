/*
 * Loads the saved setting into a static flag, which outlives the component.
 */
#include "game/ragdoll/CheckBlood.h"

#include "game/persistence/SavedRecords.h"

void CheckBlood::awake() {
    instance.claim(*this);
    blood = SavedRecords::saveData().showBlood;
}

void CheckBlood::onDestroy() {
    instance.release(*this);
}

/*
 * Passes each effect request on to its pool; when that pool is not assigned, the request does
 * nothing.
 */
#include "game/ragdoll/DustManager.h"

#include "game/ragdoll/CreateObjectPooling.h"

void DustManager::awake() { Instance.claim(*this); }

void DustManager::onDestroy() {
    Instance.release(*this);
}

void DustManager::play(engine::Vector3 pos) {
    if (obs) obs->_ChooseEffect(pos);
}

void DustManager::playBlood(engine::Vector3 pos) {
    if (Bloods) Bloods->_ChooseEffect(pos);
}

#include "game/ragdoll/DustManager.h"

#include "game/ragdoll/CreateObjectPooling.h"

void DustManager::awake() { Instance = this; }

void DustManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void DustManager::play(engine::Vector3 pos) {
    if (obs) obs->_ChooseEffect(pos);
}

void DustManager::playBlood(engine::Vector3 pos) {
    if (Bloods) Bloods->_ChooseEffect(pos);
}

/*
 * Each handler looks up the HUD or settings singleton at the moment of the tap and does nothing if
 * it is absent.
 */
#include "game/screens/PauseManager.h"

#include "engine/core/GameObject.h"
#include "game/ragdoll/BadLogic.h"
#include "game/screens/GUIManager.h"
#include "game/screens/SoundMusicManager.h"

void PauseManager::onEnable() {
    if (btnRetry) btnRetry->setActive(!BadLogic::trying);
}

void PauseManager::Resume() {
    if (GUIManager::Instance) GUIManager::Instance->hidePause();
}

void PauseManager::Retry() {
    // Tested here as well as in onEnable, because Retry can also be called by name without its
    // button showing.
    if (BadLogic::trying || !GUIManager::Instance) return;
    GUIManager::Instance->hidePause();
    GUIManager::Instance->ClickAgain();
}

void PauseManager::Settings() {
    if (SoundMusicManager::Instance) SoundMusicManager::Instance->BtnSetting();
}

void PauseManager::Menu() {
    if (!GUIManager::Instance) return;
    GUIManager::Instance->hidePause();
    GUIManager::Instance->ClickToMenu();
}

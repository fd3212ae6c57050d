/*
 * Each handler passes its own booster kind to the scene's GUIManager, which opens the booster
 * panel; without a GUIManager the call does nothing.
 */
#include "game/screens/BoosterBar.h"

#include "game/economy/BoosterStock.h"
#include "game/screens/GUIManager.h"

void BoosterBar::OpenBuyMagnet() {
    if (GUIManager::Instance) GUIManager::Instance->OpenBuyItems(BoosterStock::Magnet);
}

void BoosterBar::OpenBuyFlyer() {
    if (GUIManager::Instance) GUIManager::Instance->OpenBuyItems(BoosterStock::Flyer);
}

void BoosterBar::OpenBuyX2() {
    if (GUIManager::Instance) GUIManager::Instance->OpenBuyItems(BoosterStock::X2);
}

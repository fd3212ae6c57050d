/*
 * Names the offered map each time the panel is enabled and passes its two button clicks on to
 * GUIManager; without a GUIManager all three methods do nothing.
 */
#include "game/screens/TryMapOffer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ragdoll/BadLogic.h"
#include "game/screens/GUIManager.h"

void TryMapOffer::onEnable() {
    if (!txtName || !GUIManager::Instance) return;
    const auto& keys = GUIManager::Instance->mapKeys;
    // A negative number becomes a huge size_t and fails the bounds check below, just like one past
    // the end.
    const auto at = static_cast<size_t>(BadLogic::mapTrying);
    // Maps count from 0 and labels from 1: number 7 without a key reads "LEVEL 8".
    txtName->setText(at < keys.size() ? keys[at] : "LEVEL " + std::to_string(BadLogic::mapTrying + 1));
}

void TryMapOffer::WatchVideo() {
    if (GUIManager::Instance) GUIManager::Instance->WatchVideoToTryMap();
}

void TryMapOffer::Close() {
    if (GUIManager::Instance) GUIManager::Instance->ClosePanelTry();
}

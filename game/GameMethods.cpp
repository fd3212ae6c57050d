/*
 * Ties pairs of type name and method name to member functions, so that a caller holding only the
 * two strings can reach the code. Most entries bind a member pointer directly. Two of the player
 * control entries go through a lambda instead, because the call needs a condition or an argument
 * that the name alone cannot carry.
 */
#include "game/GameMethods.h"

#include "engine/core/MethodRegistry.h"
#include "game/hazards/PropMarkers.h"
#include "game/ragdoll/CameraEffectBeforeGame.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/screens/GUIManager.h"
#include "game/scoring/MissionManager.h"
#include "game/scoring/ScoreEndGame.h"

using engine::MethodRegistry;

namespace {

// The type name is kept in one variable so that all the control's entries share the same key.
void playerControlMethods(MethodRegistry& r) {
    const char* type = "PlayerControlManager";
    r.add(type, "OnStartPress", &PlayerControlManager::OnStartPress);
    // A release only throws after a press (a pointer may come up on the control without one).
    r.add<PlayerControlManager>(type, "OnFinishPress", [](PlayerControlManager& c) {
        // The flag is read when the event arrives, not at registration.
        if (c.pressing) c.OnFinishPress();
    });
    r.add(type, "PrevPose", &PlayerControlManager::PrevPose);
    r.add(type, "NextPose", &PlayerControlManager::NextPose);
    // click_Reset takes an argument, so the lambda fixes it to true.
    r.add<PlayerControlManager>(type, "click_Reset", [](PlayerControlManager& c) { c.click_Reset(true); });
    r.add(type, "__OnClickEject", &PlayerControlManager::__OnClickEject);
}

} // namespace

// The strings are independent of the C++ identifiers: renaming a method here leaves its registered
// name as it was.
void registerGameMethods(MethodRegistry& r) {
    playerControlMethods(r);
    r.add("GUIManager", "ClickAgain", &GUIManager::ClickAgain);
    r.add("GUIManager", "UseMagnet", &GUIManager::UseMagnet);
    r.add("GUIManager", "UseFlyer", &GUIManager::UseFlyer);
    r.add("GUIManager", "UseX2", &GUIManager::UseX2);
    r.add("GUIManager", "WatchVideo", &GUIManager::WatchVideo);
    r.add("GUIManager", "WatchVideoGetRandomCoin", &GUIManager::WatchVideoGetRandomCoin);
    r.add("GUIManager", "ClickToMenu", &GUIManager::ClickToMenu);
    r.add("GUIManager", "BtnSelectLevel", &GUIManager::BtnSelectLevel);
    r.add("GUIManager", "OnClick_Vehicle", &GUIManager::OnClick_Vehicle);
    r.add("GUIManager", "OnClick_Character", &GUIManager::OnClick_Character);
    r.add("ScoreEndGame", "ClaimCoinReward", &ScoreEndGame::ClaimCoinReward);
    r.add("ScoreEndGame", "Like", &ScoreEndGame::Like);
    r.add("MissionManager", "eventAimHide", &MissionManager::eventAimHide);
    r.add("MissionManager", "_disableAnim", &MissionManager::_disableAnim);
    r.add("CameraEffectBeforeGame", "StartZoomOut", &CameraEffectBeforeGame::StartZoomOut);
    r.add("CameraEffectBeforeGame", "StartZoomIn", &CameraEffectBeforeGame::StartZoomIn);
    r.add("AutoDisableObject", "disableGameObjectParent", &AutoDisableObject::disableGameObjectParent);
}

// Field tables of the screens. Every field is optional; unknown keys, wrong kinds and paths that
// lead nowhere are refused by name.
//   GUIManager: panelUIGPL, goBtnEject, btnPause, btnZoomOn, btnDone, btnNext, btnPrev, mission
//       (paths to objects), txtCountdown, txtCoinmain (Texts), ControlManager (a
//       PlayerControlManager, usually "//PlayerControlManager"), missionControl (a MissionControl),
//       scoreEndGame (a ScoreEndGame), btnRePlay, btnTomenu1, btnTomenu2 (Buttons), btnVehicle,
//       btnCharacter, statusVehicle (objects: the shop buttons and the vehicle badge), textStatus
//       (the badge's Text), Hud (the Animator with the "shake" state for too few coins);
//       boosters: btnMagnet, btnFlyer, btnX2Reward (Buttons), txtMagnet, txtFlyer, txtX2 (their
//       stock Texts), imgUsedX2, Joystick, CoinPlace (objects), PanelBuyItems, PanelGift (the
//       panels), flyerSeconds (0.1..60); pauseManager (the pause panel's PauseManager),
//       PanelTryMap (the try offer), imgMap (its map picture, an Image), PanelRate (the rating
//       prompt's PanelRate), anImg, anText (the Images and Texts the hidden-UI mode makes
//       transparent), anUIColor (the colour it writes).
#include "game/screens/ScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/PanelBuyItems.h"
#include "game/economy/PanelGift.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PanelRate.h"
#include "game/screens/PauseManager.h"
#include "game/scoring/MissionControl.h"
#include "game/scoring/ScoreEndGame.h"

void registerScreenComponents(engine::ComponentRegistry& registry) {
    using G = GUIManager;
    engine::FieldTable<G> gui;
    gui.ref("panelUIGPL", &G::panelUIGPL)
        .ref("txtCountdown", &G::txtCountdown)
        .ref("goBtnEject", &G::goBtnEject)
        .ref("txtCoinmain", &G::txtCoinmain)
        .ref("ControlManager", &G::ControlManager)
        .ref("missionControl", &G::missionControl)
        .ref("scoreEndGame", &G::scoreEndGame)
        .ref("btnPause", &G::btnPause)
        .ref("btnZoomOn", &G::btnZoomOn)
        .ref("btnDone", &G::btnDone)
        .ref("btnNext", &G::btnNext)
        .ref("btnPrev", &G::btnPrev)
        .ref("mission", &G::mission)
        .ref("btnRePlay", &G::btnRePlay)
        .ref("btnTomenu1", &G::btnTomenu1)
        .ref("btnTomenu2", &G::btnTomenu2)
        .ref("btnVehicle", &G::btnVehicle)
        .ref("btnCharacter", &G::btnCharacter)
        .ref("statusVehicle", &G::statusVehicle)
        .ref("textStatus", &G::textStatus)
        .ref("Hud", &G::Hud)
        .ref("pauseManager", &G::pauseManager)
        .ref("PanelTryMap", &G::PanelTryMap)
        .ref("imgMap", &G::imgMap)
        .ref("PanelRate", &G::PanelRate)
        .refList("anImg", &G::anImg)
        .refList("anText", &G::anText)
        .field("anUIColor", &G::anUIColor)
        .ref("btnMagnet", &G::btnMagnet)
        .ref("btnFlyer", &G::btnFlyer)
        .ref("btnX2Reward", &G::btnX2Reward)
        .ref("txtMagnet", &G::txtMagnet)
        .ref("txtFlyer", &G::txtFlyer)
        .ref("txtX2", &G::txtX2)
        .ref("imgUsedX2", &G::imgUsedX2)
        .ref("Joystick", &G::Joystick)
        .ref("CoinPlace", &G::CoinPlace)
        .ref("PanelBuyItems", &G::PanelBuyItems)
        .ref("PanelGift", &G::PanelGift)
        .field("flyerSeconds", &G::flyerSeconds, {0.1, 60});
    registry.add("GUIManager", gui);
}

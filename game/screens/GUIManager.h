#pragma once
// The attempt scene's on-screen layer: coin label, rest countdown, launch panel, eject button,
// the mission panel and the end-of-attempt screen with its retry and back-to-menu buttons.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}
class CharacterSelectManager;
class FireworkScript;
class MissionControl;
class PlayerControlManager;
class ScoreEndGame;
class VehicleSelectManager;

class GUIManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<GUIManager> Instance;

    engine::Ref<engine::GameObject> panelUIGPL;
    engine::Ref<engine::Text> txtCountdown;
    engine::Ref<engine::GameObject> goBtnEject;
    engine::Ref<engine::Text> txtCoinmain;
    engine::Ref<PlayerControlManager> ControlManager;
    engine::Ref<MissionControl> missionControl;
    engine::Ref<ScoreEndGame> scoreEndGame;
    /// The end-of-attempt fireworks (optional).
    engine::Ref<FireworkScript> fireWork;
    engine::Ref<engine::GameObject> btnPause, btnZoomOn, btnDone, btnNext, btnPrev, mission;
    engine::Ref<engine::Button> btnRePlay, btnTomenu1, btnTomenu2;
    engine::Ref<VehicleSelectManager> vehicleSelect;
    engine::Ref<CharacterSelectManager> characterSelect;
    engine::Ref<engine::GameObject> btnVehicle, btnCharacter;
    /// The vehicle button's badge: how many vehicles the balance can buy now.
    engine::Ref<engine::GameObject> statusVehicle;
    engine::Ref<engine::Text> textStatus;
    /// Plays the shake shown when coins are too few (a "shake" state).
    engine::Ref<engine::Animator> Hud;
    bool fake = false;
    std::string st;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void _Countdown(const std::string& text);
    void disable_txtCountdown();
    void OnEndGame();
    void _reset();
    void _PanelUIGPLStatus(bool status);
    void showButtonEject();
    void hideButtonEject();
    void UpdateTextCoin();
    /// Shakes the coin balance for 0.45 s of real time.
    void AnimNotEnoughCoin();
    void OnClick_Vehicle();
    void OnClick_Character();
    void HideSelectVehicle();
    void HideSelectCharacter();
    /// Shows the vehicle badge with the count of affordable vehicles, or hides it at 0.
    void UpdateStatusVehicle();
    /// A shop is on screen: the attempt's keys wait, and Esc closes it.
    bool shopOpen() const;
    void ClickAgain();
    /// Back to the menu; until the menu scene exists the attempt scene loads again.
    void ClickToMenu();

    /// Debug key shortcuts (E shows the end screen) only with the development setting.
    static inline bool devKeys = false;

private:
    void closeShops();
    void showEndScreen();
    void pressPause();
};

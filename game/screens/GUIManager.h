#pragma once
// The attempt scene's on-screen layer: coin label, rest countdown, launch panel, eject button,
// the mission panel and the end-of-attempt screen with its retry and back-to-menu buttons.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace engine {
class Button;
class GameObject;
class Text;
}
class FireworkScript;
class MissionControl;
class PlayerControlManager;
class ScoreEndGame;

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
    void ClickAgain();
    /// Back to the menu; until the menu scene exists the attempt scene loads again.
    void ClickToMenu();

    /// Debug key shortcuts (E shows the end screen) only with the development setting.
    static inline bool devKeys = false;

private:
    void showEndScreen();
    void pressPause();
};

#pragma once
// The attempt scene's on-screen layer: coin label, rest countdown, launch panel, eject button,
// the mission panel, the booster buttons with their stock labels and the booster panel, and the
// end-of-attempt screen with its retry and back-to-menu buttons.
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
class PanelBuyItems;
class PanelGift;
class PlayerControlManager;
class PlayerMovement;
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

    // Boosters.
    engine::Ref<engine::Button> btnMagnet, btnFlyer, btnX2Reward;
    engine::Ref<engine::Text> txtMagnet, txtFlyer, txtX2;
    /// Shown while double coins is armed.
    engine::Ref<engine::GameObject> imgUsedX2;
    /// The steering stick, shown while the flyer runs.
    engine::Ref<engine::GameObject> Joystick;
    engine::Ref<::PanelBuyItems> PanelBuyItems;
    /// Opened by the end of an attempt in which a gift box was collected.
    engine::Ref<::PanelGift> PanelGift;
    /// Where coins collected in the level fly to.
    engine::Ref<engine::GameObject> CoinPlace;
    /// The booster kind the booster panel grants (BoosterStock::Magnet, Flyer, X2).
    int typeItem = 0;
    /// A gift box was collected in this attempt.
    bool GetGift = false;
    /// Game seconds the flyer steers for once the body is thrown.
    float flyerSeconds = 5;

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
    /// Back to the menu scene.
    void ClickToMenu();
    /// Back to the menu with its map list open.
    void BtnSelectLevel();

    /// The three stock labels: the count, or "AD" at zero.
    void CheckItems();
    /// Arm a booster: one unit of stock, or at zero a rewarded video that grants one. A magnet
    /// or flyer whose body lacks the part it drives is not armed and keeps its stock.
    void UseMagnet();
    void UseFlyer();
    void UseX2();
    /// Opens the booster panel for one kind (BoosterStock::Magnet, Flyer, X2).
    void OpenBuyItems(int kind);

    /// Debug key shortcuts (E shows the end screen) only with the development setting.
    static inline bool devKeys = false;

private:
    void closeShops();
    void showEndScreen();
    void pressPause();
    void bindBoosters();
    void resetBoosterButtons();
    /// The body boosters act on: the thrown ragdoll, or a vehicle's rider.
    PlayerMovement* boosterBody() const;
    /// Stock ≤ 0: asks the booster panel for a video of `kind`; true when it did.
    bool offerVideo(int kind, int stock);
    engine::Routine flyerRoutine();
};

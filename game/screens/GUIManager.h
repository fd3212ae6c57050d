#pragma once
// The attempt scene's on-screen layer: coin label, rest countdown, launch panel, eject button,
// the mission panel, pause, the booster buttons with their stock labels and the booster panel, the
// video coin bonuses, and what an attempt end brings up: the end-of-attempt screen with its retry
// and back-to-menu buttons, the offer to try a locked map and the rating prompt.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}
class CharacterSelectManager;
class FireworkScript;
class MissionControl;
class PanelRate;
class PauseManager;
class PanelBuyItems;
class PanelGift;
class PlayerControlManager;
class PlayerMovement;
class ScoreEndGame;
class VehicleSelectManager;

class GUIManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<GUIManager> Instance;

    /// Attempt ends before the rating prompt opens (once per installation).
    static constexpr int kEndsBeforeRate = 7;
    /// Ordinary attempt ends between two try offers, and the real seconds the offer waits.
    static constexpr int kEndsBetweenTryOffers = 3;
    static constexpr float kTryOfferDelay = 1.5f;

    engine::Ref<engine::GameObject> panelUIGPL;
    engine::Ref<engine::Text> txtCountdown;
    engine::Ref<engine::GameObject> goBtnEject;
    engine::Ref<engine::Text> txtCoinmain;
    engine::Ref<PlayerControlManager> ControlManager;
    engine::Ref<MissionControl> missionControl;
    engine::Ref<ScoreEndGame> scoreEndGame;
    engine::Ref<PauseManager> pauseManager;
    /// The end-of-attempt fireworks (optional).
    engine::Ref<FireworkScript> fireWork;
    engine::Ref<engine::GameObject> btnPause, btnZoomOn, btnDone, btnNext, btnPrev, mission;
    engine::Ref<engine::Button> btnRePlay, btnTomenu1, btnTomenu2;
    /// The offer to try a locked map, the picture it shows, and one picture (a sprite name) per
    /// map index; a map past the list's end shows the first.
    engine::Ref<engine::GameObject> PanelTryMap;
    engine::Ref<engine::Image> imgMap;
    std::vector<std::string> imgMaps;
    /// The store key of each map index (its name: "<key>unlocked" says whether it is unlocked).
    std::vector<std::string> mapKeys;
    engine::Ref<::PanelRate> PanelRate;
    engine::Ref<VehicleSelectManager> vehicleSelect;
    engine::Ref<CharacterSelectManager> characterSelect;
    engine::Ref<engine::GameObject> btnVehicle, btnCharacter;
    /// The vehicle button's badge: how many vehicles the balance can buy now.
    engine::Ref<engine::GameObject> statusVehicle;
    engine::Ref<engine::Text> textStatus;
    /// Plays the shake shown when coins are too few (a "shake" state).
    engine::Ref<engine::Animator> Hud;
    bool fake = false;
    /// At least one map is locked, so the try offer can be made.
    bool showTry = false;
    /// The HUD elements the hidden-UI mode makes transparent, the colour it writes to them (its
    /// alpha forced to 0) and the taps on its unmarked control so far.
    std::vector<engine::Ref<engine::Image>> anImg;
    std::vector<engine::Ref<engine::Text>> anText;
    engine::Color anUIColor = engine::Color::white();
    int countAnUI = 0;
    /// Seconds left on the main menu's coin-reward countdown ("time"), kept running here.
    int time = 0;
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

    /// Shows the pause panel and freezes the attempt (time scale 0).
    void showPause();
    /// Hides the pause panel and lets time run again.
    void hidePause();
    /// The pause panel is up.
    bool paused() const;

    /// Picks the map the try offer names: a random locked map; none locked clears `showTry`.
    void RandomMaptoTry();
    /// A rewarded video, then one attempt on the offered map.
    void WatchVideoToTryMap();
    void ClosePanelTry();
    /// A tap on the unmarked control: from the fifth on, the hidden-UI mode (for recording the
    /// game without its HUD) is switched on and applied.
    void BtnAnUI();
    void AnUI();
    static constexpr int kTapsBeforeHiddenUi = 4;
    /// The three stock labels: the count, or "AD" at zero.
    void CheckItems();
    /// Arm a booster: one unit of stock, or at zero a rewarded video that grants one. A magnet
    /// or flyer whose body lacks the part it drives is not armed and keeps its stock.
    void UseMagnet();
    void UseFlyer();
    void UseX2();
    /// Opens the booster panel for one kind (BoosterStock::Magnet, Flyer, X2).
    void OpenBuyItems(int kind);
    /// The video coin bonuses: a rewarded video, then 200 coins, or a random 100 to 250. Nothing
    /// is paid for a video closed before its reward.
    void WatchVideo();
    void WatchVideoGetRandomCoin();

    /// Debug key shortcuts (E shows the end screen) only with the development setting.
    static inline bool devKeys = false;
    /// The map played before a try, put back when the player leaves the try; -1 for none.
    static inline int mapBeforeTry = -1;

private:
    void closeShops();
    void showEndScreen();
    void pressPause();
    void LoadTryMap();
    engine::Routine showTryOffer();
    /// The menu's coin-reward countdown goes on during attempts, one real second at a time; it
    /// stops at 0 (only the menu pays the reward).
    engine::Routine rewardCountdown();
    /// Its own generator: choosing the offered map or a bonus amount must not move the game's
    /// random sequence (the attempt's outcome).
    engine::Rng rng_{engine::Random::seed() ^ 0x7E1A'3A90ull};
    void bindBoosters();
    void resetBoosterButtons();
    /// The body boosters act on: the thrown ragdoll, or a vehicle's rider.
    PlayerMovement* boosterBody() const;
    /// Stock ≤ 0: asks the booster panel for a video of `kind`; true when it did.
    bool offerVideo(int kind, int stock);
    engine::Routine flyerRoutine();
    void Bonus();
    void BonusRandom();
    /// The coin label catches up once the popup's coins have flown (real time).
    engine::Routine refreshCoinLabelLater();
};

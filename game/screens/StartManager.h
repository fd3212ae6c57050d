#pragma once
// The main menu's controller: the first-launch set-up of a new installation (768 coins), the coin
// countdown gift (a free gift every five minutes, 100 then 200, 300, ... within one launch), the
// menu's video coin bonuses, the player's name, and the opening and closing of the menu's panels.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}
class PanelAnimator;
class SelectMapManager;

class StartManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<StartManager> Instance;
    /// Set by the attempt scene before it loads the menu: the map list opens at once.
    static inline bool showSelectLevel = false;

    /// Seconds of the coin countdown; the first reward of a launch; coins of a new installation.
    static constexpr int kCountdownSeconds = 300;
    static constexpr int kFirstReward = 100;
    static constexpr int kRewardStep = 100;
    static constexpr int kStartingCoins = 768;
    /// Time scale while the map list is open: the intro all but stops behind it.
    static constexpr float kMapListTimeScale = 0.002f;

    engine::Ref<SelectMapManager> selectmapMan;
    engine::Ref<engine::GameObject> panelMap, panelExit;
    /// The menu's coin display; AnimNotEnoughCoin shakes it.
    engine::Ref<engine::GameObject> coinHUD;
    engine::Ref<engine::Button> btnCountDownReward;
    engine::Ref<engine::Text> txtCoinReward, txtTimeCountDown;
    /// The gift box on the claim button; its state is "close", "close2" or "open".
    engine::Ref<engine::GameObject> giftBox;
    engine::Ref<engine::GameObject> ImgCount;
    engine::Ref<engine::Text> txtCountVideo;
    engine::Ref<engine::Text> txtName;
    /// The player's avatar beside the name, and the picture (a sprite name) of each avatar number.
    engine::Ref<engine::Image> Avatar;
    std::vector<std::string> avatarPictures;
    /// Panels of other screens; each may be absent (its button then only logs).
    engine::Ref<engine::GameObject> PanelProfile, PanelChangeName, PanelSpin, PanelDailyVideo, panelWatchVideo;
    /// The title panel the intro brings in.
    engine::Ref<PanelAnimator> titlePanel;
    std::string linkmoreGame;

    bool firstTimePlayGame = false;
    /// Seconds left on the reward countdown.
    int time = kCountdownSeconds;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void clickPlay();
    void clickbackMap();
    void clickExit();
    void exitNo();
    void exitYes();
    void Moregame();
    void showPanelWatchVideo();
    void hidePanelWatchVideo();
    void showLB();
    void WatchVideo();
    void WatchVideoGetRandomCoin();
    void ClickGetReward();
    void ProfileClick();
    void ShowPanelSpin();
    void ShowPanelDailyVideo();
    void EventClickShop();
    void SetNameUser();
    /// Shows avatar `number` as the player's and stores the choice; an avatar not owned (or not
    /// in the list) changes nothing.
    void SetAvatar(int number);
    /// The avatar the player shows: the stored one while it is owned, else avatar 0.
    static int currentAvatar(int avatars);
    /// The coin display shakes for 0.45 s of real time (an unlock with too few coins).
    void AnimNotEnoughCoin();
    void statusCoin(bool) {}

    /// The gift box's animation state.
    const std::string& giftAnimation() const { return giftState_; }
    /// "05:00" for 300.
    static std::string clockText(int seconds);

private:
    static bool ownsAvatar(int number);
    void showAvatar(int number);
    void ShowCoinRW();
    void showVideoCount(int count);
    void setGift(const std::string& state);
    engine::Routine countDown();
    engine::Routine showPopups();
    engine::Routine waitForName();
    engine::Routine refreshCoinLabelLater();
    engine::Routine stopShake();

    std::string giftState_ = "close";
    float shakeSeconds_ = 0;
    float giftClock_ = 0;
    engine::Vector3 coinHudHome_{};
    int countdownRun_ = 0;
};

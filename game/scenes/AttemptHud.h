#pragma once
// The attempt scene's on-screen layer, laid out at the 1280 × 720 reference: coin pill, running
// score and best, mission card, rest countdown, the pre-launch panel (pose arrows, view-level),
// the hold-to-launch control with its power bar, the reset and back controls, and the
// end-of-attempt card: six category rows, best score, the map's level points with their claim,
// like, retry and back-to-menu buttons. The coin pill and the summary's rows are
// the widget kit's; the card is an animated panel. Built inactive; the scene wires and activates it.
#include <array>

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
class World;
}
class CoinPill;
class MissionControl;
class MissionManager;
class PanelAnimator;
class RewardRow;
class ScoreEndGame;

struct AttemptHud {
    engine::GameObject* root = nullptr;
    engine::GameObject* panelUIGPL = nullptr;
    CoinPill* coinPill = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtBest = nullptr;
    engine::Text* txtCountdown = nullptr;
    engine::Text* poseTitle = nullptr;
    engine::Button* btnPlay = nullptr;
    engine::Image* powerBar = nullptr;
    engine::GameObject* powerTrack = nullptr;
    engine::Button* btnReset = nullptr;
    engine::Button* btnView = nullptr;
    engine::Button* btnDone = nullptr;
    engine::Button* btnPrev = nullptr;
    engine::Button* btnNext = nullptr;
    engine::Button* btnVehicle = nullptr;
    engine::Button* btnCharacter = nullptr;
    /// The vehicle button's badge and its count.
    engine::GameObject* statusVehicle = nullptr;
    engine::Text* textStatus = nullptr;
    /// The coin pill's shake (too few coins).
    engine::Animator* coinShake = nullptr;
    engine::GameObject* missionPanel = nullptr;
    MissionManager* missionManager = nullptr;
    MissionControl* missionControl = nullptr;
    ScoreEndGame* summary = nullptr;
    PanelAnimator* summaryPanel = nullptr;
    std::array<RewardRow*, 6> summaryRows{};
    engine::Text* summaryTotal = nullptr;
    std::array<engine::Text*, 6> summaryTexts{};
    engine::Button* btnRetry = nullptr;
    engine::Button* btnMenu1 = nullptr;
    engine::Button* btnMenu2 = nullptr;
    engine::Button* btnLike = nullptr;
    engine::Button* btnPause = nullptr;

    /// Builds the whole layer under an inactive canvas root.
    static AttemptHud build(engine::World& world);

private:
    void buildTopBar();
    void buildMission();
    void buildLaunchControls();
    void buildSelectors();
    void buildSummary();
    void buildLevelPoints(engine::GameObject& card);
};

#pragma once
// The main menu's canvas, built in the toolkit's look: the top bar (coins, the player's avatar and
// name, which open the profile, the coin countdown gift, the settings key), the title panel the intro brings in (title, PLAY, the video bonuses and the
// other menu buttons), the exit confirmation and the map list panel.
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}
struct MapCatalogue;
class PanelAnimator;
class SelectMapManager;

struct MenuUi {
    engine::GameObject* root = nullptr;
    engine::GameObject* coinHUD = nullptr;
    engine::Text* txtName = nullptr;
    /// The player's avatar picture and the name card that opens the profile.
    engine::Image* imgAvatar = nullptr;
    engine::Button* btnProfile = nullptr;
    engine::Button* btnCountDownReward = nullptr;
    engine::Text* txtCoinReward = nullptr;
    engine::Text* txtTimeCountDown = nullptr;
    engine::GameObject* giftBox = nullptr;

    PanelAnimator* titlePanel = nullptr;
    engine::Button* btnPlay = nullptr;
    engine::Button* btnVideoCoins = nullptr;
    engine::Button* btnRandomCoins = nullptr;
    engine::GameObject* ImgCount = nullptr;
    engine::Text* txtCountVideo = nullptr;
    engine::Button* btnRanking = nullptr;
    engine::Button* btnShop = nullptr;
    engine::Button* btnMoreGames = nullptr;
    engine::Button* btnExit = nullptr;
    /// Opens the settings panel (the scene places the panel and binds it).
    engine::Button* btnSettings = nullptr;

    engine::GameObject* panelExit = nullptr;
    engine::Button* btnExitYes = nullptr;
    engine::Button* btnExitNo = nullptr;

    engine::GameObject* panelMap = nullptr;
    engine::Button* btnBackMap = nullptr;
    SelectMapManager* selectMap = nullptr;

    /// Builds the canvas (inactive until the caller wires it and activates `root`).
    static MenuUi build(engine::World& world, const MapCatalogue& maps);

private:
    void buildTopBar();
    void buildTitle();
    void buildExit();
};

/*
 * Builds the main menu's canvas in code and returns a struct of pointers through which the caller
 * wires it. `build` makes the root first, because the top bar, title and exit builders hang their
 * widgets under it and store the pointers in the same struct. The map list comes from its own
 * builder, and its three pointers are copied in. The code here attaches no click handlers; it
 * leaves that to whoever receives the struct.
 */
#include "game/scenes/MenuUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/screens/BackKeyPanel.h"
#include "game/screens/CoinPill.h"
#include "game/screens/PanelAnimator.h"
#include "game/screens/WidgetKit.h"
#include "game/scenes/MapListPanel.h"

using engine::Color;
using engine::Image;
using engine::Text;
using engine::UiBuilder;
namespace theme = engine::theme;

namespace {

// Shared by the gift box and the outlined labels below; the rest of the look comes from the theme.
constexpr Color kGold = Color::rgba8(255, 196, 46);
constexpr Color kGoldText = Color::rgba8(255, 214, 102);
constexpr Color kInk = Color::rgba8(20, 25, 44);

engine::GameObject& go(engine::Component* c) { return c->gameObject(); }

// Returns its argument, so a label can be created, outlined and stored in one expression.
Text* outlined(Text* t, float width) {
    t->outlineColor = kInk;
    t->outlineWidth = width;
    return t;
}

// A small round badge with a number, on the top right corner of `parent`.
engine::GameObject* badge(engine::GameObject& parent, Text** number) {
    // The radius of 17 is half of the 34 side, which makes the square a circle. Raycasts are off
    // so that a tap on the badge reaches the button under it. The caller gets the label through
    // `number`, to change the count, and the whole badge as the result, to show or hide it.
    Image* dot = UiBuilder::image(parent, "Badge", {"top-right", {34, 34}, {10, 12}}, theme::red.face, 17);
    dot->borderWidth = 2;
    dot->borderColor = Color::white();
    dot->raycastTarget = false;
    *number = UiBuilder::label(go(dot), "Count", "10", {"stretch", {0, 0}}, 17, theme::textPrimary, Text::HAlign::Center,
                               true);
    return &go(dot);
}

} // namespace

MenuUi MenuUi::build(engine::World& world, const MapCatalogue& maps) {
    MenuUi ui;
    ui.root = UiBuilder::canvas(world, "MenuCanvas", 10);
    // Switched off before a child is added, so nothing built below goes live until the caller
    // activates the root.
    ui.root->setActive(false);
    ui.buildTopBar();
    ui.buildTitle();
    ui.buildExit();
    MapListPanel list = MapListPanel::build(*ui.root, maps);
    ui.panelMap = list.panel;
    ui.btnBackMap = list.btnBack;
    ui.selectMap = list.manager;
    return ui;
}

void MenuUi::buildTopBar() {
    // The pill can come back null; `coinHUD` then stays null too, and the rest of the bar is still
    // built.
    if (CoinPill* pill = WidgetKit::add<CoinPill>(*root, "CoinHUD", {"top-left", {0, 0}, {28, -24}})) {
        pill->followsBalance = true;
        coinHUD = &go(pill);
    }
    // The player's card: avatar and name; a tap opens the profile.
    Image* nameCard = UiBuilder::image(*root, "Player", {"top-left", {280, 60}, {28, -92}}, Color(0, 0, 0, 0.35f), 30);
    // The card is a plain image, so it gets its button by hand, with itself as the graphic that
    // shows the button's state. The avatar and picture below ignore raycasts, which leaves their
    // taps to the card.
    btnProfile = go(nameCard).addComponent<engine::Button>();
    btnProfile->targetGraphic = nameCard;
    // At 52 units in a card 60 high, the circle keeps a margin of 4 above, below and to the left.
    Image* avatar = UiBuilder::image(go(nameCard), "Avatar", {"left", {52, 52}, {4, 0}}, theme::blue.face, 26);
    avatar->borderWidth = 3;
    avatar->borderColor = Color::white();
    avatar->raycastTarget = false;
    // Stretched with -10, the picture is 42 units wide inside the 52 circle. That leaves 5 on each
    // side, enough to keep the 3-unit border visible.
    imgAvatar = UiBuilder::image(go(avatar), "Picture", {"stretch", {-10, -10}}, Color::white());
    imgAvatar->raycastTarget = false;
    // The width is 280 - 76 = 204, and the shift of 30 puts the text from 68 to 272. It thus
    // starts clear of the avatar, which ends at 56, and stops 8 short of the card's edge. Change
    // the size and the shift together.
    txtName = UiBuilder::label(go(nameCard), "Name", "UserGuest", {"stretch", {-76, 0}, {30, 0}}, 20,
                               theme::textPrimary, Text::HAlign::Left, true);
    txtName->overflow = Text::Overflow::Shrink;

    // The free coin gift: a box that wiggles when it can be claimed, the next amount, time left.
    btnCountDownReward = UiBuilder::button(*root, "CountDownReward", "", {"top-right", {250, 84}, {-28, -24}},
                                           theme::purple, 20);
    // Waiting is its normal state: it stays readable, only the claim lights it up.
    btnCountDownReward->disabledColor = Color(0.86f, 0.86f, 0.92f, 1);
    engine::GameObject& b = go(btnCountDownReward);
    // Decoration only: box, ribbon and lid ignore raycasts so that the whole widget stays one
    // button. The box ends at 14 + 52 = 66, and the texts beside it start at 80.
    Image* box = UiBuilder::image(b, "Gift", {"left", {52, 46}, {14, 4}}, kGold, 8);
    box->borderWidth = 3;
    box->borderColor = Color::rgba8(204, 128, 12);
    box->raycastTarget = false;
    giftBox = &go(box);
    // Ribbon and lid are children of the box, so moving or turning `giftBox` carries them along.
    Image* ribbon = UiBuilder::image(*giftBox, "Ribbon", {"center", {10, 46}}, theme::red.face);
    ribbon->raycastTarget = false;
    Image* lid = UiBuilder::image(*giftBox, "Lid", {"top", {60, 12}, {0, 4}}, Color::rgba8(255, 214, 102), 4);
    lid->raycastTarget = false;
    txtCoinReward = outlined(UiBuilder::label(b, "Reward", "+100", {"top-left", {160, 34}, {80, -10}}, 26, kGoldText,
                                              Text::HAlign::Left, true),
                             2);
    txtTimeCountDown = UiBuilder::label(b, "Time", "05:00", {"bottom-left", {160, 28}, {80, 14}}, 20,
                                        theme::textPrimary, Text::HAlign::Left, true);

    // A round key beside the gift: the same switches as the attempt's pause panel.
    btnSettings = UiBuilder::button(*root, "SettingsKey", "⚙", {"top-right", {84, 84}, {-294, -24}}, theme::slate, 46);
    // Half of the 84 side, which turns the key into a circle. The gift's left edge lies 28 + 250 =
    // 278 from the right, so the key's offset of 294 leaves a gap of 16.
    if (auto* face = go(btnSettings).getComponent<Image>()) face->cornerRadius = 42;
}

void MenuUi::buildTitle() {
    engine::GameObject& panel = UiBuilder::rect(*root, "TitlePanel", {"stretch", {0, 0}})->gameObject();
    titlePanel = panel.addComponent<PanelAnimator>();

    Text* title = outlined(UiBuilder::label(panel, "Title", "RAGFALL", {"top", {900, 130}, {0, -118}}, 112,
                                            theme::textPrimary, Text::HAlign::Center, true),
                           7);
    title->shadowColor = Color(0, 0, 0, 0.45f);
    title->shadowOffset = {0, -6};
    outlined(UiBuilder::label(panel, "Tagline", "EVERY BONE COUNTS", {"top", {900, 36}, {0, -246}}, 28, kGoldText,
                              Text::HAlign::Center, true),
             3);

    btnPlay = UiBuilder::button(panel, "Play", "PLAY", {"bottom", {360, 100}, {0, 64}}, theme::green, 48);

    // Gives both columns one button size. On the right, x must be negative to move inwards from
    // the anchor. Rows 80 apart with a height of 64 leave gaps of 16; EXIT stands lower, 36 below
    // its neighbour.
    auto side = [&](const char* name, const char* text, const char* anchor, float x, float y, const theme::Accent& a) {
        return UiBuilder::button(panel, name, text, {anchor, {250, 64}, {x, y}}, a, 22);
    };
    btnVideoCoins = side("VideoCoins", "+200 VIDEO", "bottom-left", 32, 212, theme::yellow);
    btnRandomCoins = side("RandomCoins", "LUCKY COINS", "bottom-left", 32, 132, theme::purple);
    ImgCount = badge(go(btnRandomCoins), &txtCountVideo);
    btnExit = side("Exit", "EXIT", "bottom-left", 32, 32, theme::red);
    btnRanking = side("Ranking", "RANKING", "bottom-right", -32, 212, theme::blue);
    btnShop = side("Shop", "SHOP", "bottom-right", -32, 132, theme::blue);
    btnMoreGames = side("MoreGames", "MORE GAMES", "bottom-right", -32, 52, theme::slate);
    // Hidden separately from the root, so that activating the canvas does not show the title yet.
    panel.setActive(false);
}

void MenuUi::buildExit() {
    Image* dim = UiBuilder::image(*root, "PanelExit", {"stretch", {0, 0}}, Color(0, 0, 0, 0.6f));
    panelExit = &go(dim);
    Image* card = UiBuilder::card(*panelExit, "Card", {"center", {520, 260}});
    UiBuilder::label(go(card), "Question", "LEAVE THE GAME?", {"top", {480, 50}, {0, -40}}, 34, theme::textPrimary,
                     Text::HAlign::Center, true);
    UiBuilder::label(go(card), "Note", "Your coins and maps are saved.", {"top", {480, 30}, {0, -96}}, 20,
                     theme::textSecondary, Text::HAlign::Center);
    // Two buttons of 200 centred at -115 and 115 leave 30 between them and 45 to each edge of the
    // 520 card.
    btnExitNo = UiBuilder::button(go(card), "No", "STAY", {"bottom", {200, 70}, {-115, 30}}, theme::green, 28);
    btnExitYes = UiBuilder::button(go(card), "Yes", "LEAVE", {"bottom", {200, 70}, {115, 30}}, theme::red, 28);
    // The mark pairs the panel with STAY, the answer that keeps the player in the game.
    BackKeyPanel::mark(*panelExit, btnExitNo);
}

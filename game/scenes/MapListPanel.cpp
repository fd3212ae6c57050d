/*
 * Builds the menu's map list as a panel over the canvas and wires its parts to one
 * SelectMapManager. The manager receives names, prices and the video unlock list from the
 * catalogue, plus the scroll content that holds the cards. Cards are created in catalogue order,
 * so a card's position, its name and its price share one index. Clicks go through checked
 * references to the component on the card or offer. The returned struct holds plain pointers to
 * objects that live in the scene.
 */
#include "game/scenes/MapListPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/levels/ButtonChooseMap.h"
#include "game/levels/LevelPictures.h"
#include "game/levels/MapCatalogue.h"
#include "game/levels/MapPictures.h"
#include "game/levels/SelectMapManager.h"
#include "game/levels/UnlockMapByVideo.h"
#include "game/screens/BackKeyPanel.h"
#include "game/screens/CoinPill.h"
#include "game/screens/PanelAnimator.h"
#include "game/screens/WidgetKit.h"

using engine::Color;
using engine::Image;
using engine::Text;
using engine::UiBuilder;
namespace theme = engine::theme;

namespace {

// A card and its gap make a step of 210 across and 190 down. The picture is 180 wide, which leaves
// 8 units on each side of the 196-wide card.
constexpr float kCardW = 196, kCardH = 176, kGap = 14;
constexpr float kPictureW = 180, kPictureH = 101;
constexpr Color kGoldText = Color::rgba8(255, 214, 102);
constexpr Color kCoin = Color::rgba8(255, 196, 46);
constexpr Color kCoinRim = Color::rgba8(204, 128, 12);

engine::GameObject& go(engine::Component* c) { return c->gameObject(); }

Image* pictureFrame(engine::GameObject& parent, const engine::UiPlace& place) {
    Image* frame = UiBuilder::image(parent, "Picture", place, theme::inset, 10);
    // The frame must not catch taps, or it would take them from the card's button beneath it.
    frame->raycastTarget = false;
    return frame;
}

// One map card: tap to play; its lock overlay carries the buy button.
ButtonChooseMap* mapCard(engine::GameObject& content, int index) {
    // Offsets run from the top-left corner with y negative downwards. Index 5 gives row 1, column
    // 1, so x is 14 + 210 = 224 and y is -14 - 190 = -204.
    const int row = index / MapListPanel::kColumns, col = index % MapListPanel::kColumns;
    Image* card = UiBuilder::card(content, "Map" + std::to_string(index),
                                  {"top-left", {kCardW, kCardH}, {kGap + col * (kCardW + kGap), -kGap - row * (kCardH + kGap)}});
    engine::GameObject& c = go(card);
    auto* choose = c.addComponent<engine::Button>();
    choose->targetGraphic = card;
    auto* button = c.addComponent<ButtonChooseMap>();
    button->imgMap = pictureFrame(c, {"top", {kPictureW, kPictureH}, {0, -8}});
    Text* name = UiBuilder::label(c, "Name", "", {"bottom", {kCardW - 16, 28}, {0, 32}}, 17, theme::textPrimary,
                                  Text::HAlign::Center, true);
    // The name box is fixed at 180 units, so a long name gets smaller text instead of spilling
    // over the card.
    name->overflow = Text::Overflow::Shrink;
    button->txtName = name;
    UiBuilder::label(c, "Number", "MAP " + std::to_string(index + 1), {"bottom", {kCardW - 16, 20}, {0, 12}}, 13,
                     theme::textMuted, Text::HAlign::Center, true);

    // The lock covers the picture only: the name stays readable, the price sits on the lock.
    Image* block = UiBuilder::image(c, "PanelBlock", {"top", {kPictureW, kPictureH}, {0, -8}},
                                    Color(0.05f, 0.06f, 0.12f, 0.66f), 10);
    button->panelBlock = &go(block);
    UiBuilder::label(go(block), "Lock", "LOCKED", {"top", {kPictureW, 24}, {0, -10}}, 16, theme::textSecondary,
                     Text::HAlign::Center, true);
    // The buy button is a child of the lock overlay, so hiding the overlay takes the price and the
    // purchase away together. Its "0" is only a starting text; the label is handed over as
    // txtPrice below.
    engine::Button* buy = UiBuilder::button(go(block), "Buy", "0", {"bottom", {164, 48}, {0, 12}}, theme::yellow, 24);
    Image* coin = UiBuilder::image(go(buy), "Coin", {"left", {26, 26}, {10, 2}}, kCoin, 13);
    coin->borderWidth = 2;
    coin->borderColor = kCoinRim;
    coin->raycastTarget = false;
    // Relies on UiBuilder::button naming its text child "Label"; a rename there has to be followed
    // here and in videoOffer.
    engine::GameObject& price = go(buy).transform().find("Label")->gameObject();
    // The amount sits right of the coin.
    if (auto* r = price.getComponent<engine::RectTransform>()) {
        // If the label stretches over the 164-wide button, it loses 28 units at each end and moves
        // 18 right. It then spans 46 to 154, clear of the coin, which ends at 36.
        r->setSizeDelta({-56, r->sizeDelta().y});
        r->setAnchoredPosition({18, 1});
    }
    button->txtPrice = price.getComponent<Text>();
    // Both listeners hold a Ref and test it on each click, so a tap that arrives after the
    // component is gone does nothing.
    engine::Ref<ButtonChooseMap> ref = button;
    buy->onClick.addListener([ref] {
        if (ref) ref->clickUnlock();
    });
    choose->onClick.addListener([ref] {
        if (ref) ref->clickChooseMap();
    });
    return button;
}

// A video offer: the map's picture and name, the progress, a watch button over the claim.
UnlockMapByVideo* videoOffer(engine::GameObject& parent, const char* name, float y) {
    Image* card = UiBuilder::card(parent, name, {"top-right", {250, 262}, {-20, y}});
    engine::GameObject& c = go(card);
    auto* offer = c.addComponent<UnlockMapByVideo>();
    UiBuilder::label(c, "Caption", "FREE BY VIDEO", {"top", {230, 24}, {0, -10}}, 15, kGoldText, Text::HAlign::Center, true);
    offer->imgMap = pictureFrame(c, {"top", {kPictureW + 40, kPictureH + 22}, {0, -38}});
    Text* mapName = UiBuilder::label(c, "Name", "", {"top", {230, 26}, {0, -166}}, 17, theme::textPrimary,
                                     Text::HAlign::Center, true);
    mapName->overflow = Text::Overflow::Shrink;
    offer->txtName = mapName;
    // Claim and Watch use the same rectangle. Watch is created later and so lies on top, and it is
    // also the offer's panelBlock: deactivating that object uncovers Claim.
    engine::Button* claim = UiBuilder::button(c, "Claim", "CLAIM", {"bottom", {210, 56}, {0, 14}}, theme::green, 24);
    offer->button = claim;
    engine::Ref<UnlockMapByVideo> ref = offer;
    claim->onClick.addListener([ref] {
        if (ref) ref->ClaimMap();
    });
    // Over the claim while videos are owed: one tap, one video.
    engine::Button* watch = UiBuilder::button(c, "Watch", "0/1", {"bottom", {210, 56}, {0, 14}}, theme::purple, 22);
    offer->panelBlock = &go(watch);
    offer->txtPriceVideo = go(watch).transform().find("Label")->gameObject().getComponent<Text>();
    watch->onClick.addListener([ref] {
        if (ref) ref->WatchVideo();
    });
    return offer;
}

} // namespace

MapListPanel MapListPanel::build(engine::GameObject& canvas, const MapCatalogue& maps) {
    MapListPanel out;
    // A screen of its own over the menu.
    Image* dim = UiBuilder::image(canvas, "PanelMap", {"stretch", {0, 0}}, theme::backdrop);
    dim->topColor = theme::backdropTop;
    out.panel = &go(dim);
    out.panel->addComponent<PanelAnimator>();
    UiBuilder::label(*out.panel, "Heading", "CHOOSE A MAP", {"top-left", {600, 56}, {40, -26}}, 40, theme::textPrimary,
                     Text::HAlign::Left, true);
    // Stays null when the pill cannot be added, and the manager then gets no coin label.
    Text* coins = nullptr;
    if (CoinPill* pill = WidgetKit::add<CoinPill>(*out.panel, "Coins", {"top-right", {0, 0}, {-290, -28}}))
        coins = pill->txtAmount.get();
    out.btnBack = UiBuilder::button(*out.panel, "Back", "BACK", {"bottom-left", {180, 64}, {40, 24}}, theme::slate, 26);
    BackKeyPanel::mark(*out.panel, out.btnBack);

    // Rounds up so that a part-filled last row counts: 9 maps give (9 + 3) / 4 = 3 rows, 8 give 2
    // and none give 0.
    const int rows = (static_cast<int>(maps.maps.size()) + kColumns - 1) / kColumns;
    // Each row brings the gap below it and the leading gap covers the top, so 3 rows need 14 + 3 *
    // 190 = 584 units and scroll inside the 510-high view.
    const float contentHeight = kGap + static_cast<float>(rows) * (kCardH + kGap);
    // The width, 4 * 210 + 14 = 854, fits four columns exactly; the 4 has to stay in step with
    // kColumns.
    engine::ScrollRect* scroll =
        UiBuilder::scrollView(*out.panel, "ScrollViewLevel", {"top-left", {4 * (kCardW + kGap) + kGap, 510}, {40, -100}},
                              contentHeight);
    engine::GameObject& content = scroll->content->gameObject();

    out.manager = out.panel->addComponent<SelectMapManager>();
    out.manager->btnMaps = &content;
    out.manager->txtCoin = coins;
    // The two lists are parallel: entry i of each describes the map shown by card i, so they must
    // be filled together and in the same order.
    for (const MapSlot& slot : maps.maps) {
        out.manager->nameMaps.push_back(slot.name);
        out.manager->prices.push_back(slot.price);
    }
    out.manager->listMapUnlockByVideo = maps.unlockByVideo;
    for (int i = 0; i < static_cast<int>(maps.maps.size()); ++i) mapCard(content, i);
    // Offers are 262 high. The first ends at 100 + 262 = 362 below the top and the second starts
    // at 376, a gap of 14.
    out.manager->BtnVideo1 = videoOffer(*out.panel, "BtnVideo1", -100);
    out.manager->BtnVideo2 = videoOffer(*out.panel, "BtnVideo2", -376);
    auto* pictures = out.panel->addComponent<MapPictures>();
    pictures->list = out.manager;
    pictures->levels = LevelPictures::levelNames();
    return out;
}

/*
 * Builds the hidden profile panel: a dimmed backdrop with a card that holds the name, the coin
 * balance and a row for the avatars. The card is sized from the avatar catalogue, while the row
 * itself is left empty and handed to the Profile component. The catalogue is also combined with
 * the skin table to give the head sprites that the caller receives.
 */
#include "game/scenes/ProfilePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/characters/AvatarItems.h"
#include "game/characters/CharacterCatalog.h"
#include "game/online/Profile.h"
#include "game/scenes/PoseCatalog.h"
#include "game/screens/BackKeyPanel.h"
#include "game/screens/CoinPill.h"
#include "game/screens/WidgetKit.h"

using engine::Color;
using engine::Text;
using engine::UiBuilder;
namespace theme = engine::theme;

ProfilePanel ProfilePanel::build(engine::GameObject& canvas) {
    ProfilePanel out;
    engine::Image* dim = UiBuilder::image(canvas, "PanelProfile", {"stretch", {0, 0}}, Color(0, 0, 0, 0.6f));
    out.panel = &dim->gameObject();
    // Hidden before the profile is added: it fills itself when the player opens it.
    out.panel->setActive(false);
    out.profile = out.panel->addComponent<Profile>();

    const CharacterCatalog catalog = CharacterCatalog::load();
    // Kept as a float so that count - 1 can go below zero; `std::max` then turns an empty
    // catalogue into a width of 0. Three avatars take three entry sizes and two gaps.
    const auto count = static_cast<float>(catalog.avatars.size());
    const float rowWidth = count * Profile::kEntrySize + std::max(count - 1, 0.0f) * Profile::kEntryGap;
    // Leaves 40 on each side of the row, but never goes below 640, so the fixed texts keep their
    // room with few avatars.
    engine::GameObject& card =
        UiBuilder::card(*out.panel, "Card", {"center", {std::max(rowWidth + 80, 640.0f), 400}})->gameObject();
    UiBuilder::label(card, "Title", "PROFILE", {"top", {400, 50}, {0, -26}}, 40, theme::textPrimary,
                     Text::HAlign::Center, true);
    Text* name = UiBuilder::label(card, "Name", "UserGuest", {"top-left", {460, 34}, {40, -92}}, 28, theme::textPrimary,
                                  Text::HAlign::Left, true);
    name->overflow = Text::Overflow::Shrink;
    out.profile->txtName = name;
    if (CoinPill* coins = WidgetKit::add<CoinPill>(card, "Coins", {"top-right", {0, 0}, {-96, -88}}))
        coins->followsBalance = true;
    UiBuilder::label(card, "Hint", "Tap an avatar to wear it. Locked ones cost coins.", {"bottom", {700, 30}, {0, 34}},
                     20, theme::textSecondary, Text::HAlign::Center);

    engine::GameObject& row =
        UiBuilder::rect(card, "Avatars", {"center", {rowWidth, Profile::kEntrySize}, {0, -30}})->gameObject();
    out.profile->list = &row;
    const std::vector<Skins> skins = PoseCatalog::loadSkins();
    // One head per avatar in catalogue order, so both lists share an index.
    for (const AvatarEntry& avatar : catalog.avatars) out.heads.push_back(AvatarItems::headSprite(avatar, skins));

    // The listener holds a Ref copy and tests it, because the button may be clicked when the
    // profile is gone; `out` itself ends with this function.
    engine::Ref<Profile> profile = out.profile;
    engine::Button* close = UiBuilder::button(card, "Close", "X", {"top-right", {56, 56}, {-14, -14}}, theme::slate, 26);
    close->onClick.addListener([profile] {
        if (profile) profile->CloseProfile();
    });
    BackKeyPanel::mark(*out.panel, close);
    return out;
}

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
#include "game/screens/CoinPill.h"
#include "game/screens/StartManager.h"
#include "game/screens/WidgetKit.h"

using engine::Color;
using engine::Text;
using engine::UiBuilder;
namespace theme = engine::theme;

namespace {
constexpr float kAvatarSize = 112, kAvatarGap = 16;
}

ProfilePanel ProfilePanel::build(engine::GameObject& canvas) {
    ProfilePanel out;
    engine::Image* dim = UiBuilder::image(canvas, "PanelProfile", {"stretch", {0, 0}}, Color(0, 0, 0, 0.6f));
    out.panel = &dim->gameObject();
    out.profile = out.panel->addComponent<Profile>();

    const CharacterCatalog catalog = CharacterCatalog::load();
    const auto count = static_cast<float>(catalog.avatars.size());
    const float rowWidth = count * kAvatarSize + std::max(count - 1, 0.0f) * kAvatarGap;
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

    engine::GameObject& row = UiBuilder::rect(card, "Avatars", {"center", {rowWidth, kAvatarSize}, {0, -30}})->gameObject();
    engine::Ref<Profile> profile = out.profile;
    for (size_t i = 0; i < catalog.avatars.size(); ++i) {
        AvatarItems* avatar = AvatarItems::place(row, static_cast<int>(i), catalog.avatars[i], catalog.picturePose);
        if (!avatar) continue;
        avatar->transform().setLocalPosition(
            {-rowWidth / 2 + kAvatarSize / 2 + static_cast<float>(i) * (kAvatarSize + kAvatarGap), 0, 0});
        avatar->onPicked.addListener([profile, i](int) {
            if (profile) profile->pick(static_cast<int>(i));
        });
        avatar->onTooPoor.addListener([] {
            if (StartManager::Instance) StartManager::Instance->AnimNotEnoughCoin();
        });
        out.profile->avatarItems.push_back(avatar);
    }

    engine::Button* close = UiBuilder::button(card, "Close", "X", {"top-right", {56, 56}, {-14, -14}}, theme::slate, 26);
    close->onClick.addListener([profile] {
        if (profile) profile->CloseProfile();
    });
    out.panel->setActive(false);
    return out;
}

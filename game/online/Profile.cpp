/*
 * Builds the row of avatar entries and keeps the ring on the one in use. onEnable builds the
 * entries only while the list is empty, then refreshes the name and the ring each time the panel
 * is enabled. A tap on an entry comes in through onPicked, passes pick and OnSnapAvatar, and
 * reaches StartManager. markSelected asks StartManager which avatar is current instead of relying
 * on selected, which may point at a locked entry.
 */
#include "game/online/Profile.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/AvatarItems.h"
#include "game/characters/CharacterCatalog.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/screens/StartManager.h"

namespace {
constexpr engine::Color kChosenRing = engine::Color::rgba8(255, 196, 46);
constexpr float kChosenWidth = 7, kRingWidth = 4;
} // namespace

void Profile::onEnable() {
    if (avatarItems.empty()) buildEntries();
    CheckText();
    selected = StartManager::currentAvatar(static_cast<int>(avatarItems.size()));
    markSelected();
}

void Profile::buildEntries() {
    if (!list) return;
    const CharacterCatalog catalog = CharacterCatalog::load();
    const auto count = static_cast<float>(catalog.avatars.size());
    // Four entries need 4 * 112 + 3 * 16 = 496. The max keeps an empty catalogue from giving a
    // negative gap.
    const float width = count * kEntrySize + std::max(count - 1, 0.0f) * kEntryGap;
    engine::Ref<Profile> self = this;
    for (size_t i = 0; i < catalog.avatars.size(); ++i) {
        AvatarItems* avatar = AvatarItems::place(*list, static_cast<int>(i), catalog.avatars[i], catalog.picturePose);
        if (!avatar) continue;
        // Positions are entry centres, measured from the middle of the row: with four entries they
        // are -192, -64, 64 and 192.
        avatar->transform().setLocalPosition(
            {-width / 2 + kEntrySize / 2 + static_cast<float>(i) * (kEntrySize + kEntryGap), 0, 0});
        avatar->onPicked.addListener([self, i](int) {
            if (self) self->pick(static_cast<int>(i));
        });
        avatar->onTooPoor.addListener([] {
            if (StartManager::Instance) StartManager::Instance->AnimNotEnoughCoin();
        });
        avatarItems.push_back(avatar);
    }
}

void Profile::CheckText() {
    const std::string name = Saved::get(Keys::userName);
    if (txtName) txtName->setText(name.empty() ? "UserGuest" : name);
    // The guest name is only displayed and not stored here, so the name panel is opened again each
    // time this runs until a name is saved.
    if (!name.empty()) return;
    StartManager* menu = StartManager::Instance.get();
    if (menu && menu->PanelChangeName) menu->PanelChangeName->setActive(true);
}

void Profile::pick(int index) {
    if (index < 0 || static_cast<size_t>(index) >= avatarItems.size()) return;
    selected = index;
    OnSnapAvatar();
}

void Profile::OnSnapAvatar() {
    if (selected < 0 || static_cast<size_t>(selected) >= avatarItems.size()) return;
    AvatarItems* item = avatarItems[static_cast<size_t>(selected)].get();
    // A locked avatar leaves the current one.
    if (!item || !item->unlock) return;
    // Has to come before markSelected, which reads the current avatar back from StartManager.
    if (StartManager::Instance) StartManager::Instance->SetAvatar(item->avtBNum);
    markSelected();
}

void Profile::CloseProfile() { gameObject().setActive(false); }

void Profile::markSelected() {
    const int shown = StartManager::currentAvatar(static_cast<int>(avatarItems.size()));
    for (size_t i = 0; i < avatarItems.size(); ++i) {
        AvatarItems* item = avatarItems[i].get();
        auto* face = item ? item->gameObject().getComponent<engine::Image>() : nullptr;
        if (!face) continue;
        const bool chosen = static_cast<int>(i) == shown;
        face->borderColor = chosen ? kChosenRing : engine::Color::white();
        face->borderWidth = chosen ? kChosenWidth : kRingWidth;
    }
}

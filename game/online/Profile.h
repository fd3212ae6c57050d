#pragma once
// The menu's profile panel: the player's name and the avatar list. A tap on an owned avatar makes
// it the one the menu shows beside the name (stored, so it stays after a restart); a tap on a
// locked one buys it with coins, and a bought avatar is taken at once. The entries are built when
// the panel first opens: their pictures are composed from sprite files the menu does not need.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}
class AvatarItems;

class Profile : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtName;
    /// The row the entries are built in, side by side and centred.
    engine::Ref<engine::GameObject> list;
    /// The avatar entries in list order (entry i is avatar i), once the panel has opened.
    std::vector<engine::Ref<AvatarItems>> avatarItems;
    /// The list entry the player has chosen.
    int selected = 0;

    void onEnable() override;

    /// The stored name, or "UserGuest" (then the name entry panel opens, when the menu has one).
    void CheckText();
    /// Takes the avatar at `selected`: an owned one becomes the player's avatar.
    void OnSnapAvatar();
    void CloseProfile();
    /// The entry the player tapped: chosen, then taken.
    void pick(int index);

    static constexpr float kEntrySize = 112, kEntryGap = 16;

private:
    /// The entries of content/avatars.json in `list`; each reports its pick here and its
    /// too-few-coins tap to the menu's coin display.
    void buildEntries();
    /// Rings the chosen entry.
    void markSelected();
};

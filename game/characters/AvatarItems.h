#pragma once
// One profile avatar (template "ui/AvatarItem"): a character's head bought with coins. Locked
// avatars show their price and a grey picture and buy on a tap; a tap on an owned one (or a
// purchase) picks it. Avatar 0 is always owned. Unlocks are saved under "Avatar" + number.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}
struct AvatarEntry;
struct Skins;

class AvatarItems : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/AvatarItem";

    int avtBNum = 0;
    int price = 0;
    bool unlock = false;
    engine::Ref<engine::GameObject> ImgPrice;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::Button> button;
    /// The picture in colour and in grey (locked).
    std::string spColor, spGray;
    /// Too few coins for the tap: the screen showing the avatars plays its not-enough-coins feedback.
    engine::UiEvent<> onTooPoor;
    /// The player chose this avatar (its number): a tap on it owned, or its purchase.
    engine::UiEvent<int> onPicked;

    /// Avatar `number` of the catalogue under `parent`, its pictures posed from `poseTemplate`;
    /// null (logged) when the template is missing.
    static AvatarItems* place(engine::GameObject& parent, int number, const AvatarEntry& entry,
                              const std::string& poseTemplate);

    /// The head sprite avatar `entry` shows where a composed picture would cost too much (the
    /// menu's player card, built before any sprite file is read): the skin's head, or the plain one.
    static std::string headSprite(const AvatarEntry& entry, const std::vector<Skins>& skins);

    void CheckSttAvatar();
    void UnlockAvatar();

    void awake() override;
    void onEnable() override;
};

#pragma once
// One entry of the character shop: shows a character locked (price, video progress or a
// not-for-sale notice) or unlocked, buys it with coins or rewarded videos, and selects it, which
// saves the choice and rebuilds the body in it at once.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/characters/ITEM_CHARACTER.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}
class ShopItemView;

class ItemCharacter : public engine::Behaviour {
public:
    /// The label of the default character (the empty key).
    static constexpr const char* kDefaultName = "RurudAzi";
    /// What a rewarded video is requested as.
    static constexpr const char* kVideoPlacement = "unlockitemcharcters";

    std::string keyName;
    std::string spAvatar;
    engine::Ref<engine::Image> imgAvatar;
    int price = 0;
    engine::Ref<engine::Text> txtName, txtPrice;
    engine::Ref<engine::Button> btnUnlock, btnSelect;
    bool unlocked = false;
    engine::Ref<engine::GameObject> ImgVideo;
    engine::Ref<engine::Text> txtVideoNum;
    bool isUnlockByVideo = false;
    int currentVideoNum = 0;
    int videoNum = 0;
    /// Shown instead of a price by an entry priced -1.
    std::string notice;

    /// Takes the record and prepares the entry (_Start).
    void SetInfo(const ITEM_CHARACTER& TEMP);
    void _Start();
    void ClickUnlock();
    void WatchVideoToUnlock();
    void DoneVideo();
    void CheckAndUnlockByVideo();
    void SelectCharacter();
    /// Shows `sprite` as the entry's picture.
    void showPicture(const std::string& sprite);
    /// Marks the entry in use when it is the saved character.
    void refreshSelection();

private:
    ShopItemView* view();
    void showLocked();
    engine::Ref<ShopItemView> view_;
};

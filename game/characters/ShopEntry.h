#pragma once
// What a character and a vehicle shop entry share: the item's key, picture and price, its unlock
// road and video progress, and the widgets of its card (taken from the entry's ShopItemView).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}
class ShopItemView;

class ShopEntry : public engine::Behaviour {
public:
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
    int currentVideoNum = 0, videoNum = 0;

    /// Shows `sprite` as the entry's picture.
    void showPicture(const std::string& sprite);

protected:
    /// The card this entry drives; null on an entry built without one.
    ShopItemView* view();
    /// Points the entry's widget fields at its card's widgets.
    void takeViewWidgets();

private:
    engine::Ref<ShopItemView> view_;
};

#pragma once
// One entry of the vehicle shop: a vehicle (or the on-foot entry) shown locked with its price or
// video progress, or unlocked; buys it with coins or rewarded videos, and selects it, which
// switches the attempt to it at once.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/vehicles/ITEM_VEHICLE.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}
class ShopItemView;

class ItemVehicleScript : public engine::Behaviour {
public:
    static constexpr const char* kVideoPlacement = "click_ads_vehicle";
    static constexpr const char* kOnFootName = "NONE";

    std::string keyName;
    std::string spAvatar;
    engine::Ref<engine::Image> imgAvatar;
    int price = 0;
    engine::Ref<engine::Text> txtName, txtPrice;
    engine::Ref<engine::Button> btnUnlock, btnSelect;
    bool unlocked = false;
    bool notVehicle = false;
    engine::Ref<engine::GameObject> ImgVideo;
    engine::Ref<engine::Text> txtVideoNum;
    bool isUnlockByVideo = false;
    int currentVideoNum = 0, videoNum = 0;
    /// The label players read.
    std::string title;

    void SetInfo(const ITEM_VEHICLE& TEMP);
    void ClickUnlock();
    void DoneVideo();
    void CheckAndUnlockByVideo();
    void SelectVehicle();
    /// Locked, priced in coins and affordable now.
    bool CheckStatus() const;
    /// Shows `sprite` as the entry's picture.
    void showPicture(const std::string& sprite);
    /// Marks the entry in use when it is what the attempt rides.
    void refreshSelection();

private:
    ShopItemView* view();
    engine::Ref<ShopItemView> view_;
};

#pragma once
// The look of one shop entry (template "ui/ShopItem"): picture, name, the cover that makes a
// locked entry a buy button (its pill shows a coin and the price, the video progress, or a
// not-for-sale notice), and the select / in-use labels of an unlocked one. The entry behaviours
// (ItemCharacter, ItemVehicleScript) decide what it shows.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

class ShopItemView : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/ShopItem";

    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Button> btnUnlock;
    engine::Ref<engine::Image> pill;
    engine::Ref<engine::GameObject> imgCoin;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::GameObject> ImgVideo;
    engine::Ref<engine::Text> txtVideoNum;
    engine::Ref<engine::GameObject> selectLabel;
    engine::Ref<engine::GameObject> inUse;

    /// The entry's own button (the whole card): selecting.
    engine::Button* btnSelect() const;
    /// Shows the sprite, or hides the picture when there is none.
    void setPicture(const std::string& sprite);
    /// Locked and sold for coins: a pill with a coin and the price, green while the balance
    /// covers it and slate while it does not (repainted on every coin change).
    void showPrice(int price);
    /// Locked and earned by videos: a purple pill with the progress.
    void showVideo(const std::string& progress);
    /// Locked and not sold here: the notice in orange on a dark pill, no coin.
    void showNotice(const std::string& notice);
    /// Unlocked: the cover is gone; "IN USE" on the selected entry, "SELECT" on the others.
    void showUnlocked(bool selected);

    void awake() override;
    void onEnable() override;

private:
    void paintPrice();
    /// The coin price on show; -1 while the pill shows something else.
    int price_ = -1;
};

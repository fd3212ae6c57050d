// Field tables of the shop widgets; every field is optional.
//   ShopItemView: imgAvatar, pill (paths to Images), txtName, txtPrice, txtVideoNum (paths to
//       Texts), btnUnlock (path to a Button), imgCoin, ImgVideo, selectLabel, inUse (objects).
//   AvatarItems: avtBNum (≥ 0), price (≥ 0), ImgPrice (object), txtPrice (Text), imgAvatar
//       (Image), button (Button; default: the one on the same object).
#include "game/characters/CharacterComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MethodRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/AvatarItems.h"
#include "game/characters/CharacterSelectManager.h"
#include "game/characters/ShopItemView.h"

void registerCharacterComponents(engine::ComponentRegistry& registry) {
    engine::FieldTable<ShopItemView> item;
    item.ref("imgAvatar", &ShopItemView::imgAvatar)
        .ref("txtName", &ShopItemView::txtName)
        .ref("btnUnlock", &ShopItemView::btnUnlock)
        .ref("pill", &ShopItemView::pill)
        .ref("imgCoin", &ShopItemView::imgCoin)
        .ref("txtPrice", &ShopItemView::txtPrice)
        .ref("ImgVideo", &ShopItemView::ImgVideo)
        .ref("txtVideoNum", &ShopItemView::txtVideoNum)
        .ref("selectLabel", &ShopItemView::selectLabel)
        .ref("inUse", &ShopItemView::inUse);
    registry.add("ShopItemView", item);

    engine::FieldTable<AvatarItems> avatar;
    avatar.field("avtBNum", &AvatarItems::avtBNum, {0, 1e6})
        .field("price", &AvatarItems::price, {0, 1e9})
        .ref("ImgPrice", &AvatarItems::ImgPrice)
        .ref("txtPrice", &AvatarItems::txtPrice)
        .ref("imgAvatar", &AvatarItems::imgAvatar)
        .ref("button", &AvatarItems::button);
    registry.add("AvatarItems", avatar);

    engine::MethodRegistry& methods = engine::MethodRegistry::instance();
    methods.add("CharacterSelectManager", "ShowCharacterSelect", &CharacterSelectManager::ShowCharacterSelect);
    methods.add("CharacterSelectManager", "HideCharacterSelect", &CharacterSelectManager::HideCharacterSelect);
    methods.add("AvatarItems", "UnlockAvatar", &AvatarItems::UnlockAvatar);
}

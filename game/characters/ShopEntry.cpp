/*
 * Links a shop entry to the card on the same object and copies references to that card's widgets
 * into its own fields.
 */
#include "game/characters/ShopEntry.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/ShopItemView.h"

ShopItemView* ShopEntry::view() {
    // Looked up once and kept; a failed lookup is tried again on the next call.
    if (!view_) view_ = gameObject().getComponent<ShopItemView>();
    return view_.get();
}

void ShopEntry::takeViewWidgets() {
    ShopItemView* v = view();
    if (!v) return;
    imgAvatar = v->imgAvatar;
    txtName = v->txtName;
    txtPrice = v->txtPrice;
    btnUnlock = v->btnUnlock;
    btnSelect = v->btnSelect();
    ImgVideo = v->ImgVideo;
    txtVideoNum = v->txtVideoNum;
}

void ShopEntry::showPicture(const std::string& sprite) {
    spAvatar = sprite;
    if (ShopItemView* v = view()) v->setPicture(sprite);
}

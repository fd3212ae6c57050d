/*
 * Switches one shop card between its price, video, notice and unlocked looks by toggling shared
 * widgets. Each show method sets the parts its look needs, and price_ records whether a coin price
 * is on display. Only while it is does paintPrice recolour the pill, when the card is enabled or
 * the balance changes.
 */
#include "game/characters/ShopItemView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"
#include "game/economy/CoinManager.h"

namespace {

void setActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

void paint(engine::Image* pill, const engine::theme::Accent& accent) {
    if (!pill) return;
    pill->color = accent.face;
    pill->topColor = accent.top;
    pill->shadowColor = accent.lip;
}

// The not-for-sale notice: the shop's orange on the card's dark pill.
constexpr engine::Color kNoticeColor = engine::Color::rgba8(255, 131, 0, 255);

} // namespace

engine::Button* ShopItemView::btnSelect() const { return gameObject().getComponent<engine::Button>(); }

void ShopItemView::setPicture(const std::string& sprite) {
    if (!imgAvatar) return;
    // Hidden until there is a sprite, as when the shop has not composed its pictures yet.
    imgAvatar->gameObject().setActive(!sprite.empty());
    if (!sprite.empty()) imgAvatar->setSprite(sprite);
}

void ShopItemView::awake() {
    // The signal's argument is ignored: paintPrice asks CheckBuy itself.
    CoinManager::changed.connect(*this, [this](int) { paintPrice(); });
}

void ShopItemView::onEnable() { paintPrice(); }

void ShopItemView::paintPrice() {
    // Without this guard a coin change would paint over the purple video pill or the dark notice.
    if (price_ < 0) return;
    paint(pill.get(), CoinManager::CheckBuy(price_) ? engine::theme::green : engine::theme::slate);
}

void ShopItemView::showPrice(int price) {
    if (btnUnlock) btnUnlock->gameObject().setActive(true);
    // Set before paintPrice, which reads it: for a price of 300 the pill turns green if
    // CheckBuy(300) holds and slate otherwise.
    price_ = price;
    paintPrice();
    setActive(imgCoin, true);
    setActive(ImgVideo, false);
    if (txtPrice) {
        // The other looks may have hidden this label or turned it orange, so visibility and colour
        // are both restored.
        txtPrice->gameObject().setActive(true);
        txtPrice->color = engine::theme::textPrimary;
        txtPrice->setText(std::to_string(price));
    }
}

void ShopItemView::showVideo(const std::string& progress) {
    if (btnUnlock) btnUnlock->gameObject().setActive(true);
    price_ = -1;
    paint(pill.get(), engine::theme::purple);
    setActive(imgCoin, false);
    if (txtPrice) txtPrice->gameObject().setActive(false);
    setActive(ImgVideo, true);
    if (txtVideoNum) txtVideoNum->setText(progress);
}

void ShopItemView::showNotice(const std::string& notice) {
    if (btnUnlock) btnUnlock->gameObject().setActive(true);
    price_ = -1;
    paint(pill.get(), {engine::theme::inset, engine::theme::backdropTop, engine::theme::shadow});
    setActive(imgCoin, false);
    setActive(ImgVideo, false);
    if (txtPrice) {
        txtPrice->gameObject().setActive(true);
        txtPrice->color = kNoticeColor;
        txtPrice->setText(notice);
        // Centred in the pill now that the coin is gone.
        engine::Vector3 p = txtPrice->transform().localPosition();
        txtPrice->transform().setLocalPosition({0, p.y, p.z});
    }
}

void ShopItemView::showUnlocked(bool selected) {
    if (btnUnlock) btnUnlock->gameObject().setActive(false);
    price_ = -1;
    // The two labels are opposites: a selected card shows inUse and a green border, an unselected
    // one selectLabel and the plain border.
    setActive(selectLabel, !selected);
    setActive(inUse, selected);
    if (auto* card = gameObject().getComponent<engine::Image>())
        card->borderColor = selected ? engine::theme::green.top : engine::theme::cardBorder;
}

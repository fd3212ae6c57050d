/*
 * Builds the two ad canvases from UiBuilder parts and redraws them from the values the caller
 * passes in. The overlay constructor lays out the whole tree once, keeps references to the few
 * parts that change, and ends in update, which the owner then calls again as the time runs down.
 * Neither class keeps time or decides when an ad ends; a press on the close control only runs the
 * callback. The references are tested before use, because the world can destroy the canvas while
 * the C++ object still exists.
 */
#include "services/ads/AdOverlay.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace services {
namespace {

constexpr Vector2 kCard{780, 560};
constexpr Vector2 kPicture{540, 300};

// The sprites are children of the picture and anchored to its centre, so their positions are
// offsets from there and not from the card.
void drawPicture(GameObject& card, const HouseAd& ad) {
    Image* picture = UiBuilder::image(card, "Picture", {"top", kPicture, {0, -64}}, ad.background, 14);
    picture->topColor = Color::lerp(ad.background, Color::white(), 0.18f);
    picture->raycastTarget = false;
    for (const HouseAdSprite& s : ad.sprites) {
        Image* img = UiBuilder::image(picture->gameObject(), s.sprite, {"center", s.size, s.position}, s.color);
        img->setSprite(s.sprite);
        img->preserveAspect = false;
        img->raycastTarget = false;
        if (s.rotation != 0) img->transform().setLocalEulerAngles({0, 0, s.rotation});
    }
}

std::string headline(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded: return "Watch to the end to earn your reward";
    case AdFormat::AppOpen: return "Sponsored: your game continues after this ad";
    default: return "Sponsored";
    }
}

} // namespace

AdOverlay::AdOverlay(World& world, AdFormat format, const HouseAd& ad, std::function<void()> onClose)
    : format_(format) {
    GameObject* root = UiBuilder::canvas(world, std::string("Ad") + std::string(adFormatName(format)), kSortingOrder);
    // Without this a scene load would take the canvas away in mid-ad, and LocalAdNetwork would
    // treat the missing root as a close.
    world.dontDestroyOnLoad(root);
    root_ = root;
    // The backdrop takes every touch, so nothing under the ad can be pressed while it is up.
    UiBuilder::image(*root, "Backdrop", {"stretch", {0, 0}, {}}, Color::rgba8(8, 10, 22, 238));

    Image* badge = UiBuilder::image(*root, "Badge", {"top-left", {58, 30}, {24, -22}}, theme::yellow.face, 8);
    UiBuilder::label(badge->gameObject(), "Text", "AD", {"stretch", {0, 0}, {}}, 18, theme::textDark,
                     Text::HAlign::Center, true);
    UiBuilder::label(*root, "Headline", headline(format), {"top-left", {700, 30}, {96, -22}}, theme::bodySize,
                     theme::textSecondary);

    Image* card = UiBuilder::card(*root, "Card", {"center", kCard, {0, -10}});
    drawPicture(card->gameObject(), ad);
    // Offsets run down from the card's top edge: the picture starts at 64 and is 300 high, so it
    // ends at 364, and the texts follow at 380 and 430.
    UiBuilder::label(card->gameObject(), "Title", ad.title, {"top", {kCard.x - 40, 48}, {0, -380}}, 38,
                     theme::textPrimary, Text::HAlign::Center, true);
    UiBuilder::label(card->gameObject(), "Subtitle", ad.subtitle, {"top", {kCard.x - 40, 30}, {0, -430}},
                     theme::bodySize, theme::textSecondary, Text::HAlign::Center);
    Button* action = UiBuilder::button(card->gameObject(), "Action", ad.action, {"bottom", {280, 58}, {0, 24}},
                                       theme::green, 24);
    // The title is copied because the button can outlive the ad reference. A press is only logged
    // and leaves the ad open.
    action->onClick.addListener([title = ad.title] { Debug::log("house ad pressed: " + title); });

    // For the other formats progress_ stays empty, and update skips the bar.
    if (format == AdFormat::Rewarded) {
        Image* track = UiBuilder::image(card->gameObject(), "Progress", {"top", {kPicture.x, 10}, {0, -372}},
                                        theme::inset, 5);
        track->raycastTarget = false;
        Image* fill = UiBuilder::image(track->gameObject(), "Fill", {"stretch", {0, 0}, {}}, theme::yellow.face, 5);
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->setFillAmount(0);
        fill->raycastTarget = false;
        progress_ = fill;
    }

    Text* countdown = UiBuilder::label(*root, "Countdown", "", {"top-right", {420, 30}, {-96, -22}},
                                       theme::bodySize, theme::textPrimary, Text::HAlign::Right, true);
    countdown_ = countdown;
    Button* close = UiBuilder::button(*root, "Close", "\xE2\x9C\x95", {"top-right", {56, 56}, {-22, -10}},
                                      theme::slate, 26);
    // LocalAdNetwork deletes this overlay inside the callback, so the listener captures the
    // callback alone and must not use the overlay's members.
    close->onClick.addListener([onClose = std::move(onClose)] {
        if (onClose) onClose();
    });
    close_ = close;
    Text* hint = UiBuilder::label(*root, "CloseHint", "", {"top-right", {520, 24}, {-22, -72}}, theme::captionSize,
                                  theme::textMuted, Text::HAlign::Right);
    closeHint_ = hint;
    // Hides the close control from the start. A total of 0 counts as a full bar, so the owner must
    // follow with the real times, as showFullScreen does.
    update(0, 0, false, false);
}

AdOverlay::~AdOverlay() {
    // The root is already null when the world took the canvas down first; then there is nothing
    // left to destroy.
    if (GameObject* root = root_.get()) root->world().destroy(root);
}

void AdOverlay::update(double secondsLeft, double totalSeconds, bool canClose, bool earned) {
    // Rounds up so that 0 appears only when the time is over: 4.2 gives 5, 0.3 gives 1, and -0.5
    // is clamped to 0.
    const int whole = static_cast<int>(std::ceil(std::max(0.0, secondsLeft)));
    if (Text* t = countdown_.get()) {
        if (format_ == AdFormat::Rewarded)
            t->setText(earned ? "Reward earned" : fmt::format("Reward in {} s", whole));
        else
            t->setText(canClose ? "" : fmt::format("You can close this ad in {} s", whole));
    }
    // Hiding the control is what keeps onClose from being pressed too early; the callback itself
    // does not check canClose.
    if (Button* c = close_.get()) c->gameObject().setActive(canClose);
    if (Text* h = closeHint_.get())
        h->setText(format_ == AdFormat::Rewarded && canClose && !earned ? "Closing now forfeits the reward" : "");
    // With 30 seconds in total and 12 left the bar stands at 1 - 12/30 = 0.6. Negative time left
    // is clamped, so the bar stops at 1.
    if (Image* p = progress_.get())
        p->setFillAmount(totalSeconds > 0 ? static_cast<float>(1.0 - std::max(0.0, secondsLeft) / totalSeconds) : 1.0f);
}

AdBanner::AdBanner(World& world, const BannerStyle& style, const std::string& text, const std::string& sprite) {
    GameObject* root = UiBuilder::canvas(world, "AdBanner", kSortingOrder);
    world.dontDestroyOnLoad(root);
    root_ = root;
    Image* strip = UiBuilder::image(*root, "Strip", {"top", {style.width, kHeight}, {0, 0}},
                                    Color{style.r, style.g, style.b, style.a}, 0);
    strip->borderWidth = 1;
    strip->borderColor = theme::cardBorder;
    Image* icon = UiBuilder::image(strip->gameObject(), "Icon", {"left", {34, 34}, {10, 0}}, Color::white());
    icon->setSprite(sprite);
    icon->raycastTarget = false;
    // The text starts at 52, past the icon's end at 10 + 34 = 44. Its width leaves 48 at the
    // right, where the badge and its margin take 34 + 8 = 42.
    UiBuilder::label(strip->gameObject(), "Text", text, {"left", {style.width - 100, 36}, {52, 0}},
                     theme::captionSize, theme::textPrimary, Text::HAlign::Left, true);
    Image* badge = UiBuilder::image(strip->gameObject(), "Badge", {"right", {34, 20}, {-8, 0}}, theme::yellow.face, 5);
    UiBuilder::label(badge->gameObject(), "Text", "AD", {"stretch", {0, 0}, {}}, 12, theme::textDark,
                     Text::HAlign::Center, true);
    // A new banner starts hidden, so whoever creates it must call setVisible(true).
    root->setActive(false);
}

AdBanner::~AdBanner() {
    if (GameObject* root = root_.get()) root->world().destroy(root);
}

void AdBanner::setVisible(bool visible) {
    if (GameObject* root = root_.get()) root->setActive(visible);
}

// Reports the canvas's own active flag, and false once the canvas is gone.
bool AdBanner::visible() const {
    GameObject* root = root_.get();
    return root && root->activeSelf();
}

} // namespace services

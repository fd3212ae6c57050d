/*
 * Assembles the whole gallery screen in one pass. A canvas gets a fixed-size centred frame, the
 * frame gets a header strip, and then each card is created and its body handed straight to the
 * section builder that fills it. Positions are plain numbers inside the frame, so the cards and
 * the header must be kept from overlapping by hand.
 */
#include "engine/ui/gallery/GalleryScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/gallery/GallerySections.h"

namespace engine {
namespace gallery {

// Creates the card first, then the title and the body as its children, and returns the body so
// that section builders can place things from its own top-left corner without knowing about the
// title.
GameObject& sectionCard(GameObject& canvas, const std::string& name, const std::string& title, float x, float y,
                        float w, float h) {
    Image* card = UiBuilder::card(canvas, name, {"top-left", {w, h}, {x, -y}});
    GameObject& go = card->gameObject();
    UiBuilder::label(go, "Title", title, {"stretch-top", {-2 * theme::padding, 30}, {0, -12}}, 19,
                     theme::textSecondary, Text::HAlign::Left, true);
    // Taking 64 off the height and moving down 16 leaves 48 above for the title and 16 below; a
    // 324 high card gets a 260 high body. Keep the body a direct child of the card, since
    // buildShapes reaches the card's Image through the body's parent.
    RectTransform* body = UiBuilder::rect(go, "Body", {"stretch", {-2 * theme::padding, -64}, {0, -16}});
    return body->gameObject();
}

namespace {

void buildHeader(GameObject& canvas) {
    RectTransform* bar = UiBuilder::rect(canvas, "Header", {"stretch-top", {-32, 56}, {0, -10}});
    GameObject& go = bar->gameObject();
    Text* title = UiBuilder::label(go, "Title", "Ragfall Toolkit", {"left", {360, 40}, {8, 4}}, 30,
                                   theme::textPrimary, Text::HAlign::Left, true);
    title->shadowColor = theme::shadow;
    UiBuilder::label(go, "Subtitle", "shapes  \xC2\xB7  widgets  \xC2\xB7  fills  \xC2\xB7  easing  \xC2\xB7  particles",
                     {"left", {420, 24}, {10, -22}}, 15, theme::textSecondary);

    Image* pill = UiBuilder::image(go, "Coins", {"right", {168, 42}, {0, 0}}, theme::inset, 21);
    pill->borderWidth = 2;
    pill->borderColor = theme::cardBorder;
    UiBuilder::image(pill->gameObject(), "Coin", {"left", {32, 32}, {5, 0}}, Color::white())->setSprite("coin");
    // Narrowed by 54 and shifted 12 right, so the number is centred in the space beside the coin,
    // which ends at 37 from the left.
    UiBuilder::label(pill->gameObject(), "Amount", "12,480", {"stretch", {-54, 0}, {12, 1}}, 21,
                     theme::textPrimary, Text::HAlign::Center, true);

    // The offset of -180 clears the 168 wide coin pill to its right and leaves a gap of 12.
    Image* gems = UiBuilder::image(go, "Gems", {"right", {130, 42}, {-180, 0}}, theme::inset, 21);
    gems->borderWidth = 2;
    gems->borderColor = theme::cardBorder;
    Image* gem = UiBuilder::image(gems->gameObject(), "Gem", {"left", {26, 26}, {8, 0}}, theme::purple.face, 6);
    gem->topColor = theme::purple.top;
    // A quarter-square turn of 45 degrees stands the rounded square on its corner, giving a gem
    // from a plain image.
    gem->gameObject().transform().setLocalEulerAngles({0, 0, 45});
    UiBuilder::label(gems->gameObject(), "Amount", "340", {"stretch", {-50, 0}, {12, 1}}, 21, theme::textPrimary,
                     Text::HAlign::Center, true);
}

} // namespace
} // namespace gallery

void buildGalleryScene(World& world) {
    using namespace gallery;
    GameObject* root = UiBuilder::canvas(world, "Gallery");
    // The 1280 × 720 layout stays whole and centred on outputs of another shape.
    GameObject* canvas = &UiBuilder::rect(*root, "Frame", {"center", {1280, 720}, {0, 0}})->gameObject();
    buildHeader(*canvas);

    // Four columns of 300 with 16 between; two rows under the header.
    constexpr float kCol[4] = {16, 332, 648, 964};
    // The upper row runs from 76 to 400 and the lower from 412 to 704, leaving 16 of the 720
    // below. The last column ends at 964 + 300 = 1264, again 16 from the edge.
    constexpr float kW = 300, kTop = 76, kTopH = 324, kLow = 412, kLowH = 292;
    buildButtons(sectionCard(*canvas, "Buttons", "BUTTONS", kCol[0], kTop, kW, kTopH));
    buildTypography(sectionCard(*canvas, "Typography", "TYPE", kCol[1], kTop, kW, kTopH));
    buildFills(sectionCard(*canvas, "Fills", "FILLS", kCol[2], kTop, kW, kTopH));
    buildScrollList(sectionCard(*canvas, "Levels", "SCROLL LIST", kCol[3], kTop, kW, kTopH));
    buildShapes(sectionCard(*canvas, "Shapes", "SHAPES & PARTICLES", kCol[0], kLow, kW, kLowH));
    // Spans two columns and the gap between them: 616 wide from 332 ends at 948, 16 before the
    // last column. buildEasing has the resulting body size written into its own constants.
    buildEasing(sectionCard(*canvas, "Easing", "EASING", kCol[1], kLow, 2 * kW + 16, kLowH));
    buildInputs(sectionCard(*canvas, "Inputs", "INPUT & JOYSTICK", kCol[3], kLow, kW, kLowH));
}

} // namespace engine

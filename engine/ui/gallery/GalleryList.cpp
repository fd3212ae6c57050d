// Gallery card with a scroll list of level cards and a scroll bar that follows it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/gallery/GallerySections.h"

namespace engine::gallery {
namespace {

// Shared by levelRow, which places the rows, and buildScrollList, which sizes the content; both
// rely on the same 70 pitch.
constexpr float kRowHeight = 62, kRowGap = 8;

void levelRow(GameObject& content, int index, const std::string& name, int stars, bool locked) {
    // Row 0 starts at 8, row 1 at 78 and row 8 at 568, measured down from the content's top.
    float y = 8 + static_cast<float>(index) * (kRowHeight + kRowGap);
    Image* row = UiBuilder::image(content, "Level " + std::to_string(index + 1), {"stretch-top", {-16, kRowHeight}, {0, -y}},
                                  theme::card, 12);
    row->topColor = theme::cardTop;
    row->borderWidth = 1;
    row->borderColor = theme::cardBorder;
    GameObject& go = row->gameObject();
    Image* badge = UiBuilder::image(go, "Badge", {"left", {40, 40}, {10, 0}}, locked ? theme::slate.face : theme::blue.face, 20);
    badge->topColor = locked ? theme::slate.top : theme::blue.top;
    UiBuilder::label(badge->gameObject(), "Number", std::to_string(index + 1),
                     {"stretch", {0, 0}, {0, 1}}, 18, theme::textPrimary, Text::HAlign::Center, true);
    UiBuilder::label(go, "Name", name, {"top-left", {92, 24}, {60, -9}}, 16, locked ? theme::textMuted : theme::textPrimary,
                     Text::HAlign::Left, true)
        ->overflow = Text::Overflow::Shrink;
    std::string starText;
    for (int s = 0; s < 3; ++s) starText += "\xE2\x98\x85";
    // All three stars are drawn faintly first. The lit ones are a child stretched over the same
    // rect with the same size and alignment, so each covers a faint one: with `stars` at 2, the
    // first two light up and the third stays dim.
    Text* starLabel = UiBuilder::label(go, "Stars", starText, {"top-left", {80, 22}, {60, -33}}, 16,
                                       Color(1, 1, 1, 0.18f), Text::HAlign::Left);
    // With no stars earned there is no "Lit" object at all.
    if (stars > 0) {
        std::string lit;
        for (int s = 0; s < stars; ++s) lit += "\xE2\x98\x85";
        UiBuilder::label(starLabel->gameObject(), "Lit", lit, {"stretch", {0, 0}, {0, 0}}, 16, theme::yellow.top,
                         Text::HAlign::Left);
    }
    UiBuilder::button(go, "Play", locked ? "500" : "PLAY", {"right", {68, 34}, {-10, 2}},
                      locked ? theme::yellow : theme::green, 15);
}

} // namespace

void buildScrollList(GameObject& body) {
    const char* names[9] = {"First Steps", "Stair Master", "Ramp Rush", "Spike Pit", "Long Drop",
                            "Saw Alley",   "Rocket Yard",  "The Chute", "Grand Finale"};
    const int stars[9] = {3, 3, 2, 1, 0, 0, 0, 0, 0};
    // For nine rows this gives 638; the last row ends at 630, which leaves the same 8 margin below
    // as above.
    float contentHeight = 8 + 9 * (kRowHeight + kRowGap);
    ScrollRect* view = UiBuilder::scrollView(body, "List", {"stretch", {-14, 0}, {-7, 0}}, contentHeight);
    GameObject& content = view->content->gameObject();
    // Locking goes by position, not by stars: index 4 has none yet is open, while indices 5 to 8
    // are locked.
    for (int i = 0; i < 9; ++i) levelRow(content, i, names[i], stars[i], i >= 5);

    // A thin bar beside the list shows where the view is.
    Image* track = UiBuilder::image(body, "Scrollbar", {"stretch-right", {6, -8}, {0, 0}}, theme::inset, 3);
    // The thumb has a fixed height of 80 and does not reflect how much of the list is visible.
    Image* thumb = UiBuilder::image(track->gameObject(), "Thumb", {"top", {6, 80}, {0, 0}}, theme::slate.top, 3);
    RectTransform* trackRect = track->rectTransform();
    RectTransform* thumbRect = thumb->rectTransform();
    // The listener holds Refs instead of raw pointers because it may run after the bar is gone; it
    // tests both before use.
    Ref<RectTransform> trackRef = trackRect, thumbRef = thumbRect;
    view->onValueChanged.addListener([trackRef, thumbRef](Vector2 p) {
        if (!trackRef || !thumbRef) return;
        // Heights are read on each call, so the travel follows a resized track.
        float travel = trackRef->rect().h - thumbRef->rect().h;
        // A position of 1 is the top of the list and 0 the bottom, whereas the thumb is anchored
        // at the top and moves by negative offsets. With 200 of travel, 0.78 gives -(0.22) * 200 =
        // -44.
        thumbRef->setAnchoredPosition({0, -(1 - p.y) * travel});
    });
    // Comes after addListener, so that a change reported by this call reaches the thumb.
    view->setNormalizedPosition({0, 0.78f});
}

} // namespace engine::gallery

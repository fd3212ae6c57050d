// Gallery card for fill amounts: horizontal and vertical bars and radial rings at several amounts.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/gallery/GallerySections.h"

namespace engine::gallery {
namespace {

// Takes y as a distance down from the body's top and negates it, because anchored positions grow
// upwards.
UiPlace at(float x, float y, float w, float h) { return {"top-left", {w, h}, {x, -y}}; }

std::string percent(float amount) { return std::to_string(static_cast<int>(amount * 100 + 0.5f)) + "%"; }

// Builds a bar from two images: the track keeps the full rect, and the fill is its child, 6
// smaller each way so that a rim of track stays visible. Only the fill is cut by `amount`. It is
// also what the caller gets back, so later changes to the amount go to the right image.
Image* bar(GameObject& body, const std::string& name, const UiPlace& place, float amount, Image::FillMethod method,
           const theme::Accent& accent) {
    Image* track = UiBuilder::image(body, name, place, theme::inset, 8);
    Image* fill = UiBuilder::image(track->gameObject(), "Fill", {"stretch", {-6, -6}, {0, 0}}, accent.face, 6);
    fill->topColor = accent.top;
    fill->fillMethod = method;
    fill->setFillAmount(amount);
    return fill;
}

void ring(GameObject& body, const std::string& name, float x, float y, float d, float amount,
          const theme::Accent& accent, bool donut) {
    // Half the diameter as corner radius turns the square track into a disc.
    Image* track = UiBuilder::image(body, name, at(x, y, d, d), theme::inset, d * 0.5f);
    Image* fill = UiBuilder::image(track->gameObject(), "Fill", {"stretch", {-4, -4}, {0, 0}}, accent.face, d);
    fill->topColor = accent.top;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = Image::RadialTop;
    fill->setFillAmount(amount);
    if (donut) {
        // A ring: only the border is drawn, and the fill cuts it into an arc.
        fill->fillCenter = false;
        fill->borderWidth = 8;
        fill->borderColor = accent.face;
    }
    // Belongs to the track and is added after the fill, so sibling order draws the number over the
    // arc.
    UiBuilder::label(track->gameObject(), "Value", percent(amount), {"stretch", {0, 0}, {0, 1}}, 15,
                     theme::textPrimary, Text::HAlign::Center, true)
        ->shadowColor = Color(0, 0, 0, 0.5f);
}

} // namespace

void buildFills(GameObject& body) {
    UiBuilder::label(body, "Horizontal", "horizontal", at(0, 0, 180, 18), theme::captionSize, theme::textMuted);
    const float amounts[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    const theme::Accent* tones[4] = {&theme::red, &theme::yellow, &theme::blue, &theme::green};
    // Rows start at 24, 50, 76 and 102; the last one ends at 120, above the radial caption at 140.
    // The percent text is part of each object's name too, so differing amounts keep the names
    // apart.
    for (int i = 0; i < 4; ++i) {
        float y = 24 + static_cast<float>(i) * 26;
        bar(body, "Bar " + percent(amounts[i]), at(0, y, 160, 18), amounts[i], Image::FillMethod::Horizontal,
            *tones[i]);
        UiBuilder::label(body, "Bar label " + percent(amounts[i]), percent(amounts[i]), at(164, y - 1, 40, 20), 14,
                         theme::textSecondary, Text::HAlign::Right);
    }

    UiBuilder::label(body, "Vertical", "vertical", at(212, 0, 56, 18), theme::captionSize, theme::textMuted,
                     Text::HAlign::Center);
    // Columns at x = 216, 234 and 252 show about 0.3, 0.6 and 0.9. The last one ends at 266, still
    // under the caption, which runs from 212 to 268.
    for (int i = 0; i < 3; ++i)
        bar(body, "Column " + std::to_string(i), at(216 + static_cast<float>(i) * 18, 24, 14, 100),
            0.3f + 0.3f * static_cast<float>(i), Image::FillMethod::Vertical, theme::purple);

    UiBuilder::label(body, "Radial", "radial 360\xC2\xB0", at(0, 140, 268, 18), theme::captionSize, theme::textMuted);
    const float radial[4] = {0.25f, 0.5f, 0.75f, 0.9f};
    // Four rings of 58 at steps of 70 end exactly at 268. The last passes false for `donut`, so it
    // shows a filled pie beside three arcs.
    for (int i = 0; i < 4; ++i)
        ring(body, "Ring " + std::to_string(i), static_cast<float>(i) * 70, 164, 58, radial[i],
             i == 3 ? theme::yellow : theme::blue, i != 3);
}

} // namespace engine::gallery

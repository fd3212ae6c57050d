// Gallery card with every easing curve: families across, in / out / in-out down, linear on its own.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/gallery/EasingPlot.h"
#include "engine/ui/gallery/GallerySections.h"

namespace engine::gallery {
namespace {

// Callers measure y downwards from the top, while anchored positions grow upwards, hence the minus
// sign.
UiPlace at(float x, float y, float w, float h) { return {"top-left", {w, h}, {x, -y}}; }

void plotCell(GameObject& body, Ease e, float x, float y, float w, float h, Color line) {
    Image* cell = UiBuilder::image(body, std::string("Plot ") + easeName(e), at(x, y, w, h), theme::inset, 8);
    cell->raycastTarget = false;
    // The curve area is 14 narrower and 10 lower than its cell, so the plot keeps clear of the
    // cell's rounded edge.
    RectTransform* area = UiBuilder::rect(cell->gameObject(), "Curve", {"stretch", {-14, -10}, {0, 0}});
    auto* plot = area->gameObject().addComponent<EasingPlot>();
    plot->curve = e;
    plot->color = line;
}

} // namespace

void buildEasing(GameObject& body) {
    // kBodyW and kBodyH repeat the body size that buildGalleryScene's Easing card yields (292 high
    // less 64 is 228); change them together.
    constexpr float kLabelW = 50, kHeaderH = 20, kGap = 5, kBodyW = 584, kBodyH = 228;
    const char* families[7] = {"LINEAR", "QUAD", "CUBIC", "QUART", "BACK", "ELASTIC", "BOUNCE"};
    const char* rows[3] = {"IN", "OUT", "IN-OUT"};
    const Color rowColors[3] = {theme::blue.top, theme::green.top, theme::purple.top};
    // Seven columns share 584 - 50 - 30 = 504, so each is 72 wide; three rows share 228 - 20 - 10
    // = 198, so each is 66 high.
    float cellW = (kBodyW - kLabelW - 6 * kGap) / 7;
    float cellH = (kBodyH - kHeaderH - 2 * kGap) / 3;

    for (int c = 0; c < 7; ++c)
        UiBuilder::label(body, families[c], families[c], at(kLabelW + static_cast<float>(c) * (cellW + kGap), 0, cellW, 16),
                         12.5f, theme::textMuted, Text::HAlign::Center, true);
    for (int r = 0; r < 3; ++r)
        UiBuilder::label(body, rows[r], rows[r], at(0, kHeaderH + static_cast<float>(r) * (cellH + kGap), kLabelW - 6, cellH),
                         12.5f, rowColors[r], Text::HAlign::Right, true);

    // Linear has no in / out variants: one tall plot.
    plotCell(body, Ease::Linear, kLabelW, kHeaderH, cellW, 3 * cellH + 2 * kGap, theme::textSecondary);
    // The curves follow Linear in families of three (in, out, in-out).
    auto eases = allEases();
    // Starting at 1 skips Linear, which has its own plot. Index 5 gives family 2 and row 1, the
    // OUT plot under CUBIC. The grid holds indices up to 18; index 19 would land in column 7 at x
    // = 589, beyond the 584 wide body.
    for (std::size_t i = 1; i < eases.size(); ++i) {
        int family = static_cast<int>((i - 1) / 3) + 1, row = static_cast<int>((i - 1) % 3);
        plotCell(body, eases[i], kLabelW + static_cast<float>(family) * (cellW + kGap),
                 kHeaderH + static_cast<float>(row) * (cellH + kGap), cellW, cellH, rowColors[row]);
    }
}

} // namespace engine::gallery

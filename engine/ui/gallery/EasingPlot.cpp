#include "engine/ui/gallery/EasingPlot.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiWalker.h"

namespace engine {
namespace {

/// A segment of the stroke as a quad; all quads wind the same way, so the non-zero fill joins them.
void addSegment(UiShape& shape, Vector2 a, Vector2 b, float halfWidth) {
    Vector2 dir = (b - a).normalized();
    if (dir.sqrMagnitude() == 0) return;
    Vector2 n{-dir.y * halfWidth, dir.x * halfWidth};
    Vector2 ext = dir * (halfWidth * 0.5f);  // overlap the neighbours so joints have no gaps
    Vector2 quad[4] = {a - ext - n, b + ext - n, b + ext + n, a - ext + n};
    shape.addContour(quad);
}

} // namespace

void EasingPlot::draw(UiPainter& painter, const UiNode& node) {
    const RectF& r = node.localRect;
    if (r.w <= 0 || r.h <= 0) return;
    auto toLocal = [&](float t, float v) {
        return Vector2{r.x + t * r.w, r.y + (v - valueMin) / (valueMax - valueMin) * r.h};
    };
    UiShape& shape = painter.shape();

    shape.clear();
    for (float v : {0.0f, 1.0f}) addSegment(shape, toLocal(0, v), toLocal(1, v), 0.6f);
    painter.fill(shape, node.drawn, UiPainter::Paint::flat(guideColor * node.tint));

    shape.clear();
    // Bounces and springs turn sharply; the smooth families need far fewer points.
    bool sharp = curve >= Ease::InElastic;
    const int kSteps = sharp ? 56 : 20;
    Vector2 prev = toLocal(0, ease(curve, 0));
    for (int i = 1; i <= kSteps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(kSteps);
        Vector2 p = toLocal(t, ease(curve, t));
        addSegment(shape, prev, p, lineWidth * 0.5f);
        prev = p;
    }
    painter.fill(shape, node.drawn, UiPainter::Paint::flat(finalColor(node)));

    float t = Mathf::clamp01(std::fmod(Time::unscaledTime(), period) / (period * 0.8f));
    float dot = lineWidth * 1.7f;
    Vector2 at = toLocal(t, ease(curve, t));
    shape.clear();
    shape.addRoundedRect({at.x - dot, at.y - dot, 2 * dot, 2 * dot}, dot, 6);
    painter.fill(shape, node.drawn, UiPainter::Paint::flat(dotColor * node.tint));
}

} // namespace engine

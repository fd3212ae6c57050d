#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/net/Picture.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiWalker.h"
#include "engine/ui/UiMath.h"

namespace engine {
namespace {

int cornerSegments(float radiusPixels) { return std::clamp(static_cast<int>(radiusPixels / 3.0f) + 2, 2, 16); }

Vector2 radialStart(int origin) {
    switch (origin) {
    case Image::RadialRight: return {1, 0};
    case Image::RadialTop: return {0, 1};
    case Image::RadialLeft: return {-1, 0};
    default: return {0, -1};
    }
}

} // namespace

void Image::setFillAmount(float amount) { fillAmount_ = Mathf::clamp01(amount); }

void Image::applyFill(UiMesh& mesh, const RectF& r) const {
    float amount = fillAmount_;
    switch (fillMethod) {
    case FillMethod::None: return;
    case FillMethod::Horizontal:
        if (amount >= 1) return;
        if (fillOrigin == Right)
            mesh.clipHalfPlane({1, 0}, r.x + (1 - amount) * r.w);
        else
            mesh.clipHalfPlane({-1, 0}, -(r.x + amount * r.w));
        return;
    case FillMethod::Vertical:
        if (amount >= 1) return;
        if (fillOrigin == Top)
            mesh.clipHalfPlane({0, 1}, r.y + (1 - amount) * r.h);
        else
            mesh.clipHalfPlane({0, -1}, -(r.y + amount * r.h));
        return;
    case FillMethod::Radial360: mesh.clipRadial(r.center(), radialStart(fillOrigin), amount, fillClockwise); return;
    }
}

void Image::draw(UiPainter& painter, const UiNode& node) {
    const RectF& r = node.localRect;
    if (r.w <= 0 || r.h <= 0) return;
    Color c = finalColor(node);
    if (picture) {
        if (picture->width > 0 && picture->height > 0)
            painter.renderer().drawPicture(*picture, UiWalker::bounds(node.drawn, r), c, pictureKey);
        return;
    }
    if (fillMethod != FillMethod::None && fillAmount_ <= 0) return;
    float scale = uimath::uniformScale(node.drawn);
    float radius = std::clamp(cornerRadius, 0.0f, 0.5f * std::min(r.w, r.h));
    int seg = cornerSegments(radius * scale);
    UiMesh& mesh = painter.scratch();

    if (shadowColor.a > 0 && fillMethod == FillMethod::None) {
        float inset = std::min(shadowSoftness * 0.5f, 0.25f * std::min(r.w, r.h));
        RectF s{r.x + shadowOffset.x + inset, r.y + shadowOffset.y + inset, r.w - 2 * inset, r.h - 2 * inset};
        mesh.clear();
        mesh.addRoundedRect(s, std::max(0.0f, radius - inset), seg);
        Color sc = shadowColor;
        sc.a *= node.tint.a;
        UiPainter::Paint p = UiPainter::Paint::flat(sc);
        p.feather = std::max(1.0f, shadowSoftness * scale);
        painter.fill(mesh, node.drawn, p);
    }
    if (fillCenter) {
        mesh.clear();
        mesh.addRoundedRect(r, radius, seg);
        applyFill(mesh, r);
        UiPainter::Paint p = UiPainter::Paint::flat(c);
        if (topColor) {
            p.top = *topColor * node.tint;
            p.yBottom = r.y;
            p.yTop = r.y + r.h;
        }
        painter.fill(mesh, node.drawn, p);
    }
    if (borderWidth > 0) {
        mesh.clear();
        mesh.addRoundedRing(r, radius, borderWidth, seg);
        applyFill(mesh, r);
        painter.fill(mesh, node.drawn, UiPainter::Paint::flat(borderColor * node.tint));
    }
}

} // namespace engine

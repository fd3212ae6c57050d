#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/net/Picture.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiWalker.h"
#include "engine/ui/UiMath.h"

namespace engine {
namespace {

int cornerSegments(float radiusPixels) { return std::clamp(static_cast<int>(radiusPixels / 2.0f) + 3, 3, 24); }

Vector2 radialStart(int origin) {
    switch (origin) {
    case Image::RadialRight: return {1, 0};
    case Image::RadialTop: return {0, 1};
    case Image::RadialLeft: return {-1, 0};
    default: return {0, -1};
    }
}

bool upright(const Affine2& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

} // namespace

void Image::setFillAmount(float amount) { fillAmount_ = Mathf::clamp01(amount); }

RectF Image::linearFillRect(const RectF& r) const {
    float a = fillAmount_;
    if (fillMethod == FillMethod::Horizontal)
        return fillOrigin == Right ? RectF{r.x + (1 - a) * r.w, r.y, a * r.w, r.h} : RectF{r.x, r.y, a * r.w, r.h};
    return fillOrigin == Top ? RectF{r.x, r.y + (1 - a) * r.h, r.w, a * r.h} : RectF{r.x, r.y, r.w, a * r.h};
}

void Image::cut(UiShape& shape, const RectF& r, bool clippedByRect) const {
    if (fillMethod == FillMethod::Radial360) {
        shape.clipRadial(r.center(), radialStart(fillOrigin), fillAmount_, fillClockwise);
        return;
    }
    if (fillMethod == FillMethod::None || clippedByRect || fillAmount_ >= 1) return;
    RectF f = linearFillRect(r);
    // A turned image: cut its outline along the fill's edge instead of clipping the output.
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == Right)
            shape.clipHalfPlane({1, 0}, f.x);
        else
            shape.clipHalfPlane({-1, 0}, -(f.x + f.w));
    } else {
        if (fillOrigin == Top)
            shape.clipHalfPlane({0, 1}, f.y);
        else
            shape.clipHalfPlane({0, -1}, -(f.y + f.h));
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
    const Affine2& m = node.drawn;
    float scale = uimath::uniformScale(m);
    float radius = std::clamp(cornerRadius, 0.0f, 0.5f * std::min(r.w, r.h));
    int seg = cornerSegments(radius * scale);
    UiShape& shape = painter.shape();

    if (shadowColor.a > 0 && fillMethod == FillMethod::None) {
        Color sc = shadowColor;
        sc.a *= node.tint.a;
        if (shadowSoftness * scale <= 1.5f) {
            // A hard shadow (a button's lip): the same exact shape, moved.
            shape.clear();
            shape.addRoundedRect({r.x + shadowOffset.x, r.y + shadowOffset.y, r.w, r.h}, radius, seg);
            painter.fill(shape, m, UiPainter::Paint::flat(sc));
        } else {
            float inset = std::min(shadowSoftness * 0.5f, 0.25f * std::min(r.w, r.h));
            RectF s{r.x + shadowOffset.x + inset, r.y + shadowOffset.y + inset, r.w - 2 * inset, r.h - 2 * inset};
            UiMesh& mesh = painter.mesh();
            mesh.clear();
            mesh.addRoundedRect(s, std::max(0.0f, radius - inset), seg);
            UiPainter::Paint p = UiPainter::Paint::flat(sc);
            p.feather = shadowSoftness * scale;
            // Under an opaque shape only the shadow's blurred rim shows: skip its hidden middle.
            p.featherOnly = fillCenter && c.a >= 1 && std::fabs(shadowOffset.x) <= inset && std::fabs(shadowOffset.y) <= inset;
            painter.fill(mesh, m, p);
        }
    }

    // Horizontal and vertical fills of an upright image clip the output to the filled part.
    bool linear = fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical;
    bool clipRect = linear && fillAmount_ < 1 && upright(m);
    if (clipRect) painter.narrowClip(UiWalker::bounds(m, linearFillRect(r)));
    if (fillCenter) {
        shape.clear();
        shape.addRoundedRect(r, radius, seg);
        cut(shape, r, clipRect);
        UiPainter::Paint p = UiPainter::Paint::flat(c);
        if (topColor) {
            p.top = *topColor * node.tint;
            p.yBottom = r.y;
            p.yTop = r.y + r.h;
        }
        painter.fill(shape, m, p);
    }
    if (borderWidth > 0) {
        shape.clear();
        shape.addRoundedRing(r, radius, borderWidth, seg);
        cut(shape, r, clipRect);
        painter.fill(shape, m, UiPainter::Paint::flat(borderColor * node.tint));
    }
    if (clipRect) painter.restoreClip();
}

} // namespace engine

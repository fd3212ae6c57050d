/*
 * Paints an image as a picture, a sprite or a built-in shape, in that order of precedence. `draw`
 * gathers the values that shape the result into one key and gives it to the drawing cache along
 * with a callback that does the painting. The callback ends in `drawSpriteOrShape`, which lays
 * down shadow, fill and border through the painter's single reusable shape. A linear fill narrows
 * the output clip when the image is upright and cuts the outline when it is turned; a radial fill
 * cuts the outline either way.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/net/Picture.h"
#include "engine/render/DrawingCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiWalker.h"
#include "engine/ui/UiMath.h"

namespace engine {
namespace {

// Grows with the radius on screen: 10 pixels give 10 / 2 + 3 = 8 segments, and from 42 pixels on
// the count stays at 24.
int cornerSegments(float radiusPixels) { return std::clamp(static_cast<int>(radiusPixels / 2.0f) + 3, 3, 24); }

// The direction from the centre at which a radial fill begins, y up. The bottom is the default
// case, so an origin outside 1..3 starts there too.
Vector2 radialStart(int origin) {
    switch (origin) {
    case Image::RadialRight: return {1, 0};
    case Image::RadialTop: return {0, 1};
    case Image::RadialLeft: return {-1, 0};
    default: return {0, -1};
    }
}

/// Sprite units into the rect's local units (both y up), centred.
Affine2 spriteFit(const Sprite& sprite, const RectF& r, bool keepAspect) {
    // An empty sprite would divide by zero below; it is collapsed to a point instead.
    Vector2 size = sprite.size();
    if (size.x <= 0 || size.y <= 0) return Affine2::scale({0, 0});
    Vector2 k{r.w / size.x, r.h / size.y};
    // The smaller factor fits both ways: a 200x100 sprite in a 100x100 rect has factors 0.5 and 1,
    // takes 0.5 and covers 100x50.
    if (keepAspect) k.x = k.y = std::min(k.x, k.y);
    // Applied from right to left: the middle of the sprite's bounds goes to the origin, is scaled
    // there, then moves to the rect's centre. Scaling first would leave an off-centre sprite
    // displaced.
    return Affine2::translation(r.center()) * Affine2::scale(k) *
           Affine2::translation(-(sprite.boundsMin + sprite.boundsMax) * 0.5f);
}

// True without rotation or skew. Only the off-diagonal terms are tested, so a mirrored image still
// counts as upright, while a quarter turn does not.
bool upright(const Affine2& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

} // namespace

/// Everything an image's shape or sprite drawing depends on. The kept key holds its sprite, so no
/// other sprite can come to live at that address and be taken for it.
struct ImageLook {
    std::shared_ptr<const Sprite> sprite;
    Affine2 drawn;
    RectF rect;
    Color color, tint, border, shadow, top;
    Vector2 shadowOffset;
    float shadowSoftness = 0, cornerRadius = 0, borderWidth = 0, fillAmount = 0;
    int fillMethod = 0, fillOrigin = 0, outputWidth = 0, outputHeight = 0;
    // `spriteNamed` tells an unknown sprite name (draws nothing) from no name at all (draws the
    // shape); `sprite` is null in both cases.
    bool spriteNamed = false, hasTop = false, fillClockwise = false, fillCenter = false, preserveAspect = false, clipped = false;
    RectF clip;

    // A new property that affects the drawing has to be added to this comparison and filled in by
    // `draw`, or a change to it would go unnoticed. The clip counts only while clipping is on,
    // since `draw` leaves it unset otherwise.
    bool operator==(const ImageLook& o) const {
        auto same = [](const RectF& a, const RectF& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
        return sprite == o.sprite && drawn == o.drawn && same(rect, o.rect) && color == o.color && tint == o.tint &&
               border == o.border && shadow == o.shadow && top == o.top && shadowOffset == o.shadowOffset &&
               shadowSoftness == o.shadowSoftness && cornerRadius == o.cornerRadius && borderWidth == o.borderWidth &&
               fillAmount == o.fillAmount && fillMethod == o.fillMethod && fillOrigin == o.fillOrigin &&
               outputWidth == o.outputWidth && outputHeight == o.outputHeight && spriteNamed == o.spriteNamed && hasTop == o.hasTop &&
               fillClockwise == o.fillClockwise && fillCenter == o.fillCenter && preserveAspect == o.preserveAspect &&
               clipped == o.clipped && (!clipped || same(clip, o.clip));
    }
};

// Defined here, where `ImageLook` and `DrawingCache` are complete; the header only declares them,
// and the owning pointer needs the full types to create and destroy the cache.
Image::Image() : cache_(std::make_unique<DrawingCache<ImageLook>>()) {}

Image::~Image() = default;

void Image::setFillAmount(float amount) { fillAmount_ = Mathf::clamp01(amount); }

void Image::setSprite(const std::string& name) {
    spriteName_ = name;
    sprite_ = nullptr;
    spriteResolved_ = false;
    // A sprite file that waits to be read (bodies, levels, icons) is read at the first draw, not
    // while a panel is built: a run that draws nothing reads none.
    if (!SpriteLibrary::shared().hasPending()) resolveSprite();
}

void Image::resolveSprite() {
    // Set before the look-up, so a name that is not found is logged once and not again at each
    // draw. `setSprite` clears it for the next name.
    spriteResolved_ = true;
    sprite_ = spriteName_.empty() ? nullptr : SpriteLibrary::shared().find(spriteName_);
    if (!spriteName_.empty() && !sprite_)
        Debug::logError("UI image '" + gameObject().name + "': no sprite named \"" + spriteName_ + "\" in " +
                        SpriteLibrary::shared().source());
}

// With a rect from x 0 to 200 and an amount of 0.25, origin Right gives x 150, width 50, and Left
// gives x 0, width 50. Any method other than Horizontal is treated as vertical, so callers rule
// out None and Radial360 first.
RectF Image::linearFillRect(const RectF& r) const {
    float a = fillAmount_;
    if (fillMethod == FillMethod::Horizontal)
        return fillOrigin == Right ? RectF{r.x + (1 - a) * r.w, r.y, a * r.w, r.h} : RectF{r.x, r.y, a * r.w, r.h};
    return fillOrigin == Top ? RectF{r.x, r.y + (1 - a) * r.h, r.w, a * r.h} : RectF{r.x, r.y, r.w, a * r.h};
}

void Image::cut(UiShape& shape, const RectF& r, bool clippedByRect) const {
    if (fillMethod == FillMethod::Radial360) {
        // Done even when `clippedByRect` is set, as a rectangular clip cannot express a sector.
        shape.clipRadial(r.center(), radialStart(fillOrigin), fillAmount_, fillClockwise);
        return;
    }
    if (fillMethod == FillMethod::None || clippedByRect || fillAmount_ >= 1) return;
    RectF f = linearFillRect(r);
    // A turned image: cut its outline along the fill's edge instead of clipping the output.
    if (fillMethod == FillMethod::Horizontal) {
        // The normal points into the part that is kept. For the left origin, a fill from 0 to 50
        // keeps -x >= -50, that is x <= 50; hence both signs are flipped.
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
        // The picture goes into the bounding box of the transformed rect, so a turned node still
        // shows it unrotated. One without a size draws nothing and does not fall back to the
        // shape.
        if (picture->width > 0 && picture->height > 0)
            painter.renderer().drawPicture(*picture, UiWalker::bounds(node.drawn, r), c, pictureKey);
        return;
    }
    if (!spriteResolved_) resolveSprite();
    ImageLook look;
    if (!spriteName_.empty()) look.sprite = sprite_;
    look.drawn = node.drawn;
    look.rect = r;
    look.color = c;
    look.tint = node.tint;
    look.border = borderColor;
    look.shadow = shadowColor;
    look.spriteNamed = !spriteName_.empty();
    look.hasTop = topColor.has_value();
    if (topColor) look.top = *topColor;
    look.shadowOffset = shadowOffset;
    look.shadowSoftness = shadowSoftness;
    look.cornerRadius = cornerRadius;
    look.borderWidth = borderWidth;
    look.fillAmount = fillAmount_;
    look.fillMethod = static_cast<int>(fillMethod);
    look.fillOrigin = fillOrigin;
    // The output size is part of the key, so a resized output does not match a drawing made for
    // the old size.
    look.outputWidth = painter.renderer().width();
    look.outputHeight = painter.renderer().height();
    look.fillClockwise = fillClockwise;
    look.fillCenter = fillCenter;
    look.preserveAspect = preserveAspect;
    look.clipped = painter.clipped();
    if (look.clipped) look.clip = painter.clip();
    cache_->draw(painter.renderer(), look, [&](Renderer& target) {
        // Has to come before the drawing: `drawSpriteOrShape` asks the painter for its renderer,
        // which must be the cache's target here.
        UiPainter::Redirect into(painter, target);
        drawSpriteOrShape(painter, node, c);
    });
}

// Answers true only when full opaque cover can be shown from the node's numbers; any doubtful case
// is false. Sprites and pictures are refused outright because their own transparency is not
// examined.
bool Image::coversOutput(const UiNode& node, float outputWidth, float outputHeight) const {
    const RectF& r = node.localRect;
    if (picture || !spriteName_.empty() || !fillCenter || fillMethod != FillMethod::None || r.w <= 0 || r.h <= 0)
        return false;
    // Both ends of a gradient have to be opaque, each after tinting.
    if (finalColor(node).a < 1 || (topColor && (*topColor * node.tint).a < 1) || !upright(node.drawn)) return false;
    if (node.clipped && !(node.clip.x <= 0 && node.clip.y <= 0 && node.clip.x + node.clip.w >= outputWidth &&
                          node.clip.y + node.clip.h >= outputHeight))
        return false;
    // The rounded corners lie wholly above or below the output: every output row is a straight
    // run across the whole width, written at full coverage.
    const RectF b = UiWalker::bounds(node.drawn, r);
    // The radius in output units. With a radius of 20 and a vertical scale of 2 it is 40, so the
    // rect must reach at least 40 beyond the output at both top and bottom.
    const float corner = std::clamp(cornerRadius, 0.0f, 0.5f * std::min(r.w, r.h)) * std::fabs(node.drawn.d);
    return b.x <= 0 && b.x + b.w >= outputWidth && b.y + corner <= 0 && b.y + b.h - corner >= outputHeight;
}

void Image::drawSpriteOrShape(UiPainter& painter, const UiNode& node, Color c) const {
    const RectF& r = node.localRect;
    const Affine2& m = node.drawn;
    if (!spriteName_.empty()) {
        // A name that was not found ends here with nothing drawn, rather than showing the built-in
        // shape.
        if (sprite_) drawSprite(painter.renderer(), *sprite_, m * spriteFit(*sprite_, r, preserveAspect), c);
        return;
    }
    // An empty fill shows nothing at all, border included.
    if (fillMethod != FillMethod::None && fillAmount_ <= 0) return;
    float scale = uimath::uniformScale(m);
    // The clamp makes a pill of an oversized radius: 100 on a 200x40 rect becomes 20, half the
    // shorter side.
    float radius = std::clamp(cornerRadius, 0.0f, 0.5f * std::min(r.w, r.h));
    int seg = cornerSegments(radius * scale);
    // One shape is shared by shadow, fill and border, so each step clears it before adding its own
    // outline.
    UiShape& shape = painter.shape();

    // Only a whole shape casts a shadow; a partly filled bar or ring has none.
    if (shadowColor.a > 0 && fillMethod == FillMethod::None) {
        Color sc = shadowColor;
        // The shadow takes only the tint's alpha: it fades with the node but keeps its own hue.
        sc.a *= node.tint.a;
        if (shadowSoftness * scale <= 1.5f) {
            // A hard shadow (a button's lip): the same exact shape, moved.
            shape.clear();
            shape.addRoundedRect({r.x + shadowOffset.x, r.y + shadowOffset.y, r.w, r.h}, radius, seg);
            painter.fill(shape, m, UiPainter::Paint::flat(sc));
        } else if (fillCenter && c.a >= 1 && shadowOffset.y <= 0 && upright(m)) {
            // A soft drop shadow under an opaque shape: only what shows below it is drawn, a
            // band that fades downwards (one gradient fill, no blending under the shape).
            float soft = shadowSoftness;
            float bottom = r.y + shadowOffset.y - soft * 0.5f;
            // The band reaches up behind the shape so that it also shows beside the rounded lower
            // corners. With r.y 0, offset -4, softness 8 and radius 10 it runs from -8 to 10, and
            // its colour fades from full at 0 to clear at -8.
            float top = r.y + std::max(radius, soft * 0.5f);
            RectF band{r.x + shadowOffset.x, bottom, r.w, top - bottom};
            shape.clear();
            shape.addRoundedRect(band, std::min(radius + soft * 0.25f, 0.5f * band.h), seg);
            Color clear = sc;
            clear.a = 0;
            UiPainter::Paint p{clear, sc, bottom, r.y};
            painter.fill(shape, m, p);
        } else {
            // Any other shadow: the same shape, moved and a little larger.
            shape.clear();
            // Each side grows by a quarter of the softness, and so does the radius, which keeps
            // the corners parallel: softness 8 adds 2 per side, 4 to the width and height.
            shape.addRoundedRect({r.x + shadowOffset.x - shadowSoftness * 0.25f, r.y + shadowOffset.y - shadowSoftness * 0.25f,
                                  r.w + shadowSoftness * 0.5f, r.h + shadowSoftness * 0.5f},
                                 radius + shadowSoftness * 0.25f, seg);
            painter.fill(shape, m, UiPainter::Paint::flat(sc));
        }
    }

    // Horizontal and vertical fills of an upright image clip the output to the filled part.
    bool linear = fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical;
    // A turned image cannot use this route: the bounding box of its filled part would take in more
    // than that part. `cut` trims its outline instead.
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
    // Drawn after the fill so that it lies on top, and cut the same way, so both stop at the same
    // edge and no line runs along the cut.
    if (borderWidth > 0) {
        shape.clear();
        shape.addRoundedRing(r, radius, borderWidth, seg);
        cut(shape, r, clipRect);
        painter.fill(shape, m, UiPainter::Paint::flat(borderColor * node.tint));
    }
    // Pairs with `narrowClip` above; a return added in between would leave the narrowed clip in
    // force for later drawing.
    if (clipRect) painter.restoreClip();
}

} // namespace engine

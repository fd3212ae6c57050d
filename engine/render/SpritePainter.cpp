/*
 * Turns a sprite's parts into filled pixels. drawSpriteInRect only works out a matrix that fits
 * the sprite into a rectangle and hands over to drawSprite, which drops sprites outside the
 * output, maps each part's contours to pixels and fills them in list order, so later parts cover
 * earlier ones. The mapped points and the raster sit in one scratch object per thread, overwritten
 * by each part.
 */
#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <vector>

#include "engine/render/PolygonRaster.h"

namespace engine {
namespace {

struct Scratch {
    PolygonRaster raster;
    std::vector<Vector2> outer, inner;
};

Scratch& scratch() {
    // Kept between calls so the vectors can reuse their storage instead of allocating for each
    // part.
    static thread_local Scratch s;
    return s;
}

void mapContour(const std::vector<Vector2>& from, const Affine2& m, std::vector<Vector2>& to) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) to[i] = m.apply(from[i]);
}

void paint(Renderer& renderer, Scratch& s, Color color, const std::vector<Vector2>& a, const std::vector<Vector2>* b) {
    if (color.a <= 0) return;
    s.raster.clear();
    s.raster.addContour(a.data(), static_cast<int>(a.size()));
    if (b) s.raster.addContour(b->data(), static_cast<int>(b->size()), true);  // the hole
    s.raster.fill(renderer, color);
}

} // namespace

void drawSprite(Renderer& renderer, const Sprite& sprite, const Affine2& localToScreen, Color tint) {
    if (tint.a <= 0 || sprite.parts.empty()) return;
    const Vector2 corners[4] = {sprite.boundsMin, {sprite.boundsMax.x, sprite.boundsMin.y}, sprite.boundsMax,
                                {sprite.boundsMin.x, sprite.boundsMax.y}};
    // All four corners are mapped because a rotation or flip can make any of them the leftmost or
    // topmost on screen.
    Vector2 lo = localToScreen.apply(corners[0]), hi = lo;
    for (Vector2 c : corners) {
        const Vector2 p = localToScreen.apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (hi.x < -1 || hi.y < -1 || lo.x > static_cast<float>(renderer.width()) + 1 ||
        lo.y > static_cast<float>(renderer.height()) + 1)
        return;

    Scratch& s = scratch();
    for (const SpritePart& part : sprite.parts) {
        mapContour(part.outer, localToScreen, s.outer);
        const Color fill = part.fill * tint;
        if (!part.hasOutline()) {
            paint(renderer, s, fill, s.outer, nullptr);
            continue;
        }
        mapContour(part.inner, localToScreen, s.inner);
        const Color outline = part.outline * tint;
        // Opaque: the outline colour under the whole shape, the fill on top, so no background
        // shows through where the two antialiased edges meet. Translucent: a band, no overlap.
        const bool opaque = outline.a >= 1 && fill.a >= 1;
        paint(renderer, s, outline, s.outer, opaque ? nullptr : &s.inner);
        paint(renderer, s, fill, s.inner, nullptr);
    }
}

void drawSpriteInRect(Renderer& renderer, const Sprite& sprite, const RectF& rect, Color tint, bool preserveAspect) {
    const Vector2 size = sprite.size();
    if (size.x <= 0 || size.y <= 0 || rect.w <= 0 || rect.h <= 0) return;
    Vector2 scale{rect.w / size.x, rect.h / size.y};
    // The smaller scale keeps the whole sprite inside: a size of 2 by 1 in a 100 by 100 rectangle
    // gives 50 and 100, so both become 50 and the sprite covers 100 by 50.
    if (preserveAspect) scale.x = scale.y = std::min(scale.x, scale.y);
    // The middle of the bounds, not the sprite's origin, lands on the rectangle's centre, so a
    // sprite built away from its origin is still centred.
    const Vector2 mid = (sprite.boundsMin + sprite.boundsMax) * 0.5f;
    // Sprites are y up, the screen is y down.
    const Affine2 m = Affine2::translation(rect.center()) * Affine2::scale({scale.x, -scale.y}) *
                      Affine2::translation(-mid);
    drawSprite(renderer, sprite, m, tint);
}

} // namespace engine

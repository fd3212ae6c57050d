/*
 * Turns a contour shape and a transform into pixels on the current renderer. A fill first settles
 * on one flat colour or a row gradient, then tries the short route, which writes the straight
 * middle rows of an upright rounded rect as spans and scan-converts only the rows around them;
 * other shapes are scan-converted whole. The scratch vectors are members refilled on each use, so
 * no call relies on what an earlier one left there. begin has to run before clips are set, because
 * those calls use the renderer pointer unchecked.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/RowGradient.h"
#include "engine/ui/UiWalker.h"

namespace engine {

void UiPainter::begin(Renderer& renderer) {
    renderer_ = &renderer;
    // The remembered state and the renderer's clip are reset together, since useClip skips the
    // renderer when it believes the two already agree.
    clipOn_ = false;
    renderer_->setClip(nullptr);
}

void UiPainter::useClip(const UiNode& node) {
    // Two unclipped nodes count as equal whatever their clip rects hold.
    if (node.clipped == clipOn_ && (!clipOn_ || (node.clip.x == clip_.x && node.clip.y == clip_.y &&
                                                 node.clip.w == clip_.w && node.clip.h == clip_.h)))
        return;
    clipOn_ = node.clipped;
    clip_ = node.clip;
    renderer_->setClip(clipOn_ ? &clip_ : nullptr);
}

void UiPainter::resetClip() {
    if (!clipOn_) return;
    clipOn_ = false;
    renderer_->setClip(nullptr);
}

void UiPainter::narrowClip(const RectF& screen) {
    RectF r = screen;
    if (clipOn_) {
        float x0 = std::max(r.x, clip_.x), y0 = std::max(r.y, clip_.y);
        float x1 = std::min(r.x + r.w, clip_.x + clip_.w), y1 = std::min(r.y + r.h, clip_.y + clip_.h);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // The members still hold the node's clip, so a second narrowClip starts from that again.
    // restoreClip must come before the next useClip, which would skip a node with the same clip
    // and leave the narrow one in force.
    renderer_->setClip(&r);
}

void UiPainter::restoreClip() { renderer_->setClip(clipOn_ ? &clip_ : nullptr); }

namespace {

/// Spans covering [left, right) of a pixel row, partial pixels at fractional ends.
void addInterval(std::vector<CoverageSpan>& out, float left, float right) {
    if (right <= left) return;
    auto byteOf = [](float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
    int l = static_cast<int>(std::floor(left)), r = static_cast<int>(std::floor(right));
    // Both ends in one pixel: its coverage is the width itself, so 2.25 to 2.5 gives a quarter,
    // byte 64.
    if (l == r) {
        out.push_back({l, l + 1, byteOf(right - left)});
        return;
    }
    // For 2.25 to 5.5, pixel 2 gets 0.75 (byte 191), pixels 3 and 4 are full, and pixel 5 gets 0.5
    // (byte 128).
    int full0 = l, full1 = r;
    if (left > static_cast<float>(l)) {
        out.push_back({l, l + 1, byteOf(static_cast<float>(l + 1) - left)});
        full0 = l + 1;
    }
    if (full1 > full0) out.push_back({full0, full1, 255});
    if (right > static_cast<float>(r)) out.push_back({r, r + 1, byteOf(right - static_cast<float>(r))});
}

} // namespace

void UiPainter::rasteriseRows(const UiShape& shape, const Affine2& m, Renderer& target, Color color, int rowFrom,
                              int rowTo) {
    raster_.clear();
    for (int i = 0; i < shape.contourCount(); ++i) {
        auto c = shape.contour(i);
        if (c.size() < 3) continue;
        contour_.resize(c.size());
        for (std::size_t k = 0; k < c.size(); ++k) contour_[k] = m.apply(c[k]);
        if (rowFrom > INT32_MIN || rowTo < INT32_MAX) {
            // Keep rows [rowFrom, rowTo): cuts along whole rows leave every pixel's coverage as it was.
            for (int side = 0; side < 2; ++side) {
                float line = static_cast<float>(side == 0 ? rowFrom : rowTo);
                if ((side == 0 && rowFrom == INT32_MIN) || (side == 1 && rowTo == INT32_MAX)) continue;
                clipped_.clear();
                std::size_t n = contour_.size();
                for (std::size_t k = 0; k < n; ++k) {
                    Vector2 s = contour_[k], e = contour_[(k + 1) % n];
                    // Signed distances to the cut, positive on the kept side. With the lower bound
                    // at 4, an edge from y = 2 to y = 6 has -2 and 2, so the cut point lies at -2
                    // / -4 = 0.5, on y = 4.
                    float ds = side == 0 ? s.y - line : line - s.y, de = side == 0 ? e.y - line : line - e.y;
                    if (ds >= 0) clipped_.push_back(s);
                    if ((ds >= 0) != (de >= 0)) clipped_.push_back(Vector2::lerp(s, e, ds / (ds - de)));
                }
                contour_.swap(clipped_);
            }
        }
        raster_.addContour(contour_.data(), static_cast<int>(contour_.size()), shape.isHole(i));
    }
    raster_.fill(target, color);
}

bool UiPainter::fillStraightRows(const UiShape& shape, const Affine2& m, Renderer& target, Color color) {
    // An upright rounded rect (or border): its middle rows are straight runs, written directly;
    // only the rows of the corners go through the scan converter.
    if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f || shape.contourCount() > 2) return false;
    RectF local[2];
    float radius[2];
    int n = shape.contourCount();
    // Contour 0 must be the outer edge and contour 1, if present, a hole. A contour that has been
    // cut no longer reports a rounded rect and ends the short route here.
    for (int i = 0; i < n; ++i)
        if (!shape.roundedRectOf(i, local[i], radius[i]) || shape.isHole(i) != (i == 1)) return false;
    RectF px[2];
    int midFrom = INT32_MIN, midTo = INT32_MAX;
    for (int i = 0; i < n; ++i) {
        px[i] = UiWalker::bounds(m, local[i]);
        float ry = radius[i] * std::fabs(m.d);
        // Only rows wholly between the corners qualify: y = 10.5, height 40 and corner height 8
        // give 18.5 to 42.5, so rows 19 to 41. A border takes the tighter limits of its two edges,
        // which also leaves out its top and bottom bars.
        midFrom = std::max(midFrom, static_cast<int>(std::ceil(px[i].y + ry)));
        midTo = std::min(midTo, static_cast<int>(std::floor(px[i].y + px[i].h - ry)));
    }
    midFrom = std::max(midFrom, 0);
    midTo = std::min(midTo, renderer_->height());
    if (midTo - midFrom < 8) return false;  // too few straight rows to be worth it

    spans_.clear();
    if (n == 1) {
        addInterval(spans_, px[0].x, px[0].x + px[0].w);
    } else {
        // Between those bars a border covers just its two side walls.
        addInterval(spans_, px[0].x, px[1].x);
        addInterval(spans_, px[1].x + px[1].w, px[0].x + px[0].w);
    }
    for (int y = midFrom; y < midTo; ++y) target.fillSpans(y, spans_.data(), static_cast<int>(spans_.size()), color);
    // The three row ranges are half-open and meet without overlapping, so no row is blended twice.
    rasteriseRows(shape, m, target, color, INT32_MIN, midFrom);
    rasteriseRows(shape, m, target, color, midTo, INT32_MAX);
    return true;
}

void UiPainter::fill(const UiShape& shape, const Affine2& m, const Paint& paint) {
    if (shape.empty() || !renderer_) return;
    float span = paint.yTop - paint.yBottom;
    bool gradient = !(paint.bottom == paint.top) && std::fabs(span) > 1e-6f;
    bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    Color flat = gradient ? Color::lerp(paint.bottom, paint.top, 0.5f) : paint.bottom;  // turned: the middle colour
    if (!gradient || !upright) {
        if (!fillStraightRows(shape, m, *renderer_, flat)) rasteriseRows(shape, m, *renderer_, flat, INT32_MIN, INT32_MAX);
        return;
    }
    // The gradient takes the renderer's place as the target, its ends converted to output rows.
    // Any local x would do for that, as an upright transform does not let x affect y.
    RowGradient rows(*renderer_, paint.bottom, paint.top, m.apply({0, paint.yBottom}).y, m.apply({0, paint.yTop}).y);
    if (!fillStraightRows(shape, m, rows, Color::white())) rasteriseRows(shape, m, rows, Color::white(), INT32_MIN, INT32_MAX);
}

} // namespace engine

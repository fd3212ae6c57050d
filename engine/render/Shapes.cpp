/*
 * Turns rounded boxes, circles, rings, arcs, polygons and capsules into rows of antialiased
 * coverage spans and hands them to the renderer. Rounded rects, their outlines and shadows, and
 * rings are each one RoundBox, with a second one cut out where needed, and share rasterRoundBand.
 * Circles and arcs measure their own rows, while polygons and slanted capsules go through a
 * PolygonRaster. Coverage is sampled at pixel centres, so column 10 is measured at x = 10.5. The
 * row buffer and the polygon raster are shared by a thread's shapes, so they are cleared before
 * new content goes in.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/render/PolygonRaster.h"

namespace engine {
namespace {

// Float pixel positions to ints without overflow, however far off screen.
int pixelIndex(float v) { return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f)); }

// Build it with of(): the other methods rely on a radius of at most half the shorter side and on
// soft being at least 0.5, since coverage() divides by 2 * soft.
struct RoundBox {
    float x0, y0, x1, y1, radius;
    float soft = 0.5f;  // coverage falls from 1 to 0 across ±soft pixels of the edge (0.5: antialiasing)

    static RoundBox of(const RectF& r, float radius, float soft = 0.5f) {
        RoundBox b{r.x, r.y, r.x + r.w, r.y + r.h, 0, std::max(soft, 0.5f)};
        // A 40 by 10 box asked for radius 20 gets 5, so the corner arcs meet but do not overlap.
        b.radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
        return b;
    }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    /// Signed distance from a pixel centre to the edge (negative inside).
    float distance(float px, float py) const {
        // Folds the point into one quadrant and measures to the box shrunk by radius; taking
        // radius off at the end rounds the corners. In a 40 by 20 box of radius 5, a point on the
        // horizontal midline 2 pixels inside the right edge has qx = 3 and qy = -5, giving 3 + 0 -
        // 5 = -2.
        const float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
        const float qx = std::fabs(px - (x0 + hx)) - (hx - radius);
        const float qy = std::fabs(py - (y0 + hy)) - (hy - radius);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        const float outside = std::sqrt(ox * ox + oy * oy);
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    }
    float coverage(float px, float py) const {
        // Most pixels near a straight edge are plainly in or out: skip the square root.
        const float s = soft;
        if (px <= x0 - s || px >= x1 + s || py <= y0 - s || py >= y1 + s) return 0;
        const bool insideX = px >= x0 + s && px <= x1 - s, insideY = py >= y0 + s && py <= y1 - s;
        if ((insideX && py >= y0 + radius + s && py <= y1 - radius - s) ||
            (insideY && px >= x0 + radius + s && px <= x1 - radius - s))
            return 1;
        // With soft 0.5, a centre exactly on the edge gets 0.5 and one 0.25 pixels inside gets
        // 0.75.
        return std::clamp((s - distance(px, py)) / (2 * s), 0.0f, 1.0f);
    }
    /// The left outline's x at height y (clamped into the box): x0, or further in at the corners.
    float leftAt(float y) const {
        y = std::clamp(y, y0, y1);
        // dy is how far y reaches into a corner, 0 between the corners. The max inside the root
        // keeps a rounding error from making it negative.
        const float dy = std::max({y0 + radius - y, y - (y1 - radius), 0.0f});
        return x0 + radius - std::sqrt(std::max(radius * radius - dy * dy, 0.0f));
    }
    /// Pixel columns [first, last] whose coverage may be partial on the row centred at yc, near
    /// the left and the right outline.
    void bands(float yc, int out[4]) const {
        const float reach = soft + 0.21f;  // 0.71 for antialiasing: half a pixel's diagonal
        const float a = leftAt(yc - reach), b = leftAt(yc + reach);
        const float lo = std::min(a, b) - reach, hi = std::max(a, b) + reach;
        out[0] = pixelIndex(std::ceil(lo - 0.5f));
        out[1] = pixelIndex(std::floor(hi - 0.5f));
        // The right band mirrors the left one about the box's middle. A square-cornered box from x
        // 10 to 50 with soft 0.5 has lo = 9.29 and hi = 10.71, hence columns 9 to 10 and 49 to 50;
        // the 38 columns between can be one run.
        out[2] = pixelIndex(std::ceil(x1 - (hi - x0) - 0.5f));
        out[3] = pixelIndex(std::floor(x1 - (lo - x0) - 0.5f));
    }
};

// One row of spans being built, handed to Renderer::fillSpans; neighbours of equal coverage merge.
class SpanRow {
public:
    void clear() { spans_.clear(); }
    // Add from left to right: only the last span is tried for a merge. Coverage is rounded to a
    // byte first, so 0.5 becomes 128 and values sharing a byte merge; empty ranges and coverage
    // that rounds to 0 add nothing.
    void add(int x0, int x1, float coverage) {
        const auto c = static_cast<std::uint8_t>(std::clamp(coverage, 0.0f, 1.0f) * 255.0f + 0.5f);
        if (x1 <= x0 || c == 0) return;
        if (!spans_.empty() && spans_.back().x1 == x0 && spans_.back().coverage == c)
            spans_.back().x1 = x1;
        else
            spans_.push_back({x0, x1, c});
    }
    void add(int x, float coverage) { add(x, x + 1, coverage); }
    void draw(Renderer& renderer, int y, Color color) {
        if (!spans_.empty()) renderer.fillSpans(y, spans_.data(), static_cast<int>(spans_.size()), color);
    }

private:
    std::vector<CoverageSpan> spans_;
};

// Kept per thread so that the vector's memory is reused from row to row and from shape to shape.
SpanRow& spanRow() {
    static thread_local SpanRow r;
    return r;
}

PolygonRaster& polygonRaster() {
    static thread_local PolygonRaster r;
    return r;
}

// pixelIndex cannot tame a NaN: clamp passes it through, and converting it to int is undefined.
// The round shapes therefore check their input here before computing rows or columns.
bool finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The area inside `outer` and outside `inner` (if given): per row, the pixels near the curved or
// straight edges get an exact coverage, the run between them one constant value.
void rasterRoundBand(Renderer& renderer, const RoundBox& outer, const RoundBox* inner, Color color) {
    if (!finite({outer.x0, outer.y0, outer.x1, outer.y1, outer.radius}) || outer.empty() || color.a <= 0) return;
    if (inner && !finite({inner->x0, inner->y0, inner->x1, inner->y1, inner->radius})) return;
    // An empty inner box cuts nothing out, so the outer shape is filled solid.
    if (inner && inner->empty()) inner = nullptr;
    const int width = renderer.width(), height = renderer.height();
    // Only rows whose centres can be covered: a box from y 10 to 30 with soft 0.5 gives rows 10 to
    // 29, since the centre of row 9 is already half a pixel outside.
    const int row0 = std::max(0, pixelIndex(std::floor(outer.y0 - outer.soft + 0.5f))),
              row1 = std::min(height, pixelIndex(std::ceil(outer.y1 + outer.soft - 0.5f)));
    SpanRow& out = spanRow();
    auto coverageAt = [&](int px, float yc) {
        const float x = static_cast<float>(px) + 0.5f;
        // Subtracting the hole's share leaves a pixel crossed by both outlines with just the part
        // between them. A fully hidden pixel skips the outer measurement.
        const float hidden = inner ? inner->coverage(x, yc) : 0.0f;
        return hidden >= 1 ? 0.0f : outer.coverage(x, yc) - hidden;
    };
    // Per row: exact coverage near the outlines, one run of constant coverage between them.
    // Rows between the corners, far from the top and bottom, repeat the row above.
    auto straight = [](const RoundBox& box, float yc) {
        const float reach = box.soft + 0.21f;
        return yc - reach >= box.y0 + box.radius && yc + reach <= box.y1 - box.radius;
    };
    std::pair<int, int> ranges[4];
    bool previousStraight = false;
    for (int y = row0; y < row1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const bool rowStraight = straight(outer, yc) && (!inner || straight(*inner, yc));
        // The spans of the row above are still in `out`, so it must not be cleared on this path.
        // For a box from y 10 to 30 with radius 5 and soft 0.5, rows 16 to 23 are straight: row 16
        // is built and 17 to 23 resend it.
        if (rowStraight && previousStraight) {
            out.draw(renderer, y, color);
            continue;
        }
        previousStraight = rowStraight;
        int b[4];
        outer.bands(yc, b);
        int n = 0;
        ranges[n++] = {b[0], b[1]};
        ranges[n++] = {b[2], b[3]};
        if (inner && yc > inner->y0 - inner->soft - 0.5f && yc < inner->y1 + inner->soft + 0.5f) {
            inner->bands(yc, b);
            ranges[n++] = {b[0], b[1]};
            ranges[n++] = {b[2], b[3]};
        }
        // Sorting puts the hole's bands between the outer ones, so the loop can walk left to right
        // and join ranges that touch or overlap. A 2 pixel outline of a square box from x 10 to 50
        // has bands 9-10, 49-50, 11-12 and 47-48, which become 9-12 and 47-50.
        std::sort(ranges, ranges + n);
        out.clear();
        int x = std::max(0, ranges[0].first);
        for (int i = 0; i < n;) {
            int first = ranges[i].first, last = ranges[i].second;
            for (++i; i < n && ranges[i].first <= last + 1; ++i) last = std::max(last, ranges[i].second);
            // x is the first column not yet handled; starting no earlier keeps a column from being
            // added twice and drops those left of the output.
            first = std::max(first, x);
            last = std::min(last, width - 1);
            // Coverage is taken as constant between bands, so the sample at x stands for the whole
            // run. Inside a hole it is 0 and the run is dropped.
            if (first > x && x < width) out.add(x, std::min(first, width), coverageAt(x, yc));
            for (int px = first; px <= last; ++px) out.add(px, coverageAt(px, yc));
            x = std::max(x, last + 1);
        }
        out.draw(renderer, y, color);
    }
}

void fillContour(Renderer& renderer, const Vector2* points, int count, Color color) {
    PolygonRaster& raster = polygonRaster();
    raster.clear();
    raster.addContour(points, count);
    raster.fill(renderer, color);
}

} // namespace

void fillRoundedRect(Renderer& renderer, const RectF& rect, float radius, Color color) {
    rasterRoundBand(renderer, RoundBox::of(rect, radius), nullptr, color);
}

void strokeRoundedRect(Renderer& renderer, const RectF& rect, float radius, float width, Color color) {
    if (width <= 0) return;
    const RoundBox outer = RoundBox::of(rect, radius);
    const RectF innerRect{rect.x + width, rect.y + width, rect.w - 2 * width, rect.h - 2 * width};
    // Taking width off the outer radius keeps both corner arcs concentric: radius 8 and width 2
    // give 6 inside. When width exceeds the radius, of() raises the result to 0 and the inner
    // corners are square.
    const RoundBox inner = RoundBox::of(innerRect, outer.radius - width);
    rasterRoundBand(renderer, outer, &inner, color);
}

void fillRoundedRectShadow(Renderer& renderer, const RectF& card, float radius, Vector2 offset, float blur,
                           Color color) {
    // One soft-edged box with the card cut out: its coverage falls off linearly across `blur`.
    const RectF shadow{card.x + offset.x, card.y + offset.y, card.w, card.h};
    // The card's own antialiased edge is subtracted, so the shadow fades out under it instead of
    // being drawn beneath the whole card. A blur of 12 gives soft 6: full coverage 6 pixels inside
    // the shadow's edge, none 6 pixels outside.
    const RoundBox covered = RoundBox::of(card, radius);
    rasterRoundBand(renderer, RoundBox::of(shadow, radius, blur * 0.5f), &covered, color);
}

void fillCircle(Renderer& renderer, Vector2 center, float radius, Color color) {
    if (!finite({center.x, center.y, radius}) || radius <= 0 || color.a <= 0) return;
    // Per row: pixels within half a pixel of the rim get a measured coverage, those inside
    // are one whole run (particles draw hundreds of small circles a frame).
    const float outer = radius + 0.5f, inner = radius - 0.5f;
    const int row0 = std::max(0, pixelIndex(std::floor(center.y - outer)));
    const int row1 = std::min(renderer.height(), pixelIndex(std::ceil(center.y + outer)));
    const int width = renderer.width();
    SpanRow& out = spanRow();
    for (int y = row0; y < row1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - center.y;
        if (std::fabs(dy) >= outer) continue;
        const float reach = std::sqrt(outer * outer - dy * dy);
        // -1 marks a row with no wholly covered stretch; f0 and f1 then both become x1 and the
        // first loop measures the whole row.
        const float full = std::fabs(dy) < inner ? std::sqrt(inner * inner - dy * dy) : -1.0f;
        const int x0 = std::max(0, pixelIndex(std::floor(center.x - reach - 0.5f)));
        const int x1 = std::min(width, pixelIndex(std::ceil(center.x + reach - 0.5f)) + 1);
        // Pixels whose centres lie within `full` of the centre column are wholly inside.
        const int f0 = full < 0 ? x1 : std::max(x0, pixelIndex(std::ceil(center.x - full - 0.5f)));
        // With centre x 10, radius 3 and dy 0, full is 2.5 and the run is columns 7 to 12, while
        // columns 6 and 13 are measured and come out as 0.
        const int f1 = full < 0 ? x1 : std::min(x1, pixelIndex(std::floor(center.x + full - 0.5f)) + 1);
        auto rim = [&](int px) {
            const float dx = static_cast<float>(px) + 0.5f - center.x;
            out.add(px, std::clamp(outer - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f));
        };
        out.clear();
        for (int x = x0; x < std::min(f0, x1); ++x) rim(x);
        out.add(f0, f1, 1.0f);
        // Starting at the larger of f0 and f1 avoids measuring a column twice when the run is
        // empty, and keeps the start on screen when it lies left of the output.
        for (int x = std::max(f1, f0); x < x1; ++x) rim(x);
        out.draw(renderer, y, color);
    }
}

// A circle is a square box whose radius is half its side. An inner radius of 0 or less passes no
// hole, which fills the disc.
void fillRing(Renderer& renderer, Vector2 center, float innerRadius, float outerRadius, Color color) {
    if (outerRadius <= 0) return;
    innerRadius = std::max(innerRadius, 0.0f);
    const RoundBox outer = RoundBox::of({center.x - outerRadius, center.y - outerRadius, 2 * outerRadius, 2 * outerRadius},
                                        outerRadius);
    const RoundBox inner = RoundBox::of({center.x - innerRadius, center.y - innerRadius, 2 * innerRadius, 2 * innerRadius},
                                        innerRadius);
    rasterRoundBand(renderer, outer, innerRadius > 0 ? &inner : nullptr, color);
}

void fillArc(Renderer& renderer, Vector2 center, float innerRadius, float outerRadius, float startDegrees,
             float sweepDegrees, Color color) {
    // The same arc with a positive sweep: start 90 and sweep -30 become start 60 and sweep 30.
    if (sweepDegrees < 0) {
        startDegrees += sweepDegrees;
        sweepDegrees = -sweepDegrees;
    }
    if (!finite({center.x, center.y, innerRadius, outerRadius, startDegrees, sweepDegrees})) return;
    if (outerRadius <= 0 || sweepDegrees <= 0 || color.a <= 0) return;
    // A full turn has no straight edges; the loop below would antialias a seam at the start angle.
    if (sweepDegrees >= 360) {
        fillRing(renderer, center, innerRadius, outerRadius, color);
        return;
    }
    innerRadius = std::clamp(innerRadius, 0.0f, outerRadius);
    const float twoPi = 2 * kPi;
    // The second fmod handles negative angles: -90 degrees ends up as 270.
    const float start = std::fmod(std::fmod(startDegrees * kDeg2Rad, twoPi) + twoPi, twoPi);
    const float sweep = sweepDegrees * kDeg2Rad;
    const int row0 = std::max(0, pixelIndex(std::floor(center.y - outerRadius - 1)));
    const int row1 = std::min(renderer.height(), pixelIndex(std::ceil(center.y + outerRadius + 1)));
    const float reach = outerRadius + 1, hole = innerRadius - 1;
    SpanRow& out = spanRow();
    for (int y = row0; y < row1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - center.y;
        if (std::fabs(dy) > reach) continue;
        const float half = std::sqrt(reach * reach - dy * dy);
        // Pixels more than one pixel inside the inner radius have no radial coverage, so they are
        // skipped before the costly square root and atan2.
        const float holeHalf = (hole > 0 && std::fabs(dy) < hole) ? std::sqrt(hole * hole - dy * dy) : -1.0f;
        const int x0 = std::max(0, pixelIndex(std::floor(center.x - half)));
        const int x1 = std::min(renderer.width(), pixelIndex(std::ceil(center.x + half)));
        out.clear();
        for (int x = x0; x < x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - center.x;
            if (holeHalf > 0 && std::fabs(dx) < holeHalf) continue;
            const float rho = std::sqrt(dx * dx + dy * dy);
            float radial = std::clamp(outerRadius - rho + 0.5f, 0.0f, 1.0f);
            if (innerRadius > 0) radial -= std::clamp(innerRadius - rho + 0.5f, 0.0f, 1.0f);
            if (radial <= 0) continue;
            // Angle clockwise from up; distance in pixels to the nearer of the two straight edges.
            float rel = std::atan2(dx, -dy) - start;
            if (rel < 0) rel += twoPi;
            const float along = rel <= sweep ? std::min(rel, sweep - rel) : -std::min(rel - sweep, twoPi - rel);
            // Turns the angle to a straight edge into pixels: 10 degrees at rho 20 is about 3.5.
            // Past 90 degrees the sine would shrink again, so the angle is capped and the distance
            // stays rho.
            const float edge = rho * std::sin(std::min(std::fabs(along), kPi * 0.5f)) * (along < 0 ? -1.0f : 1.0f);
            out.add(x, radial * std::clamp(0.5f + edge, 0.0f, 1.0f));
        }
        out.draw(renderer, y, color);
    }
}

// Fewer than three points enclose no area.
void fillPolygon(Renderer& renderer, const Vector2* points, int count, Color color) {
    if (!points || count < 3 || color.a <= 0) return;
    fillContour(renderer, points, count, color);
}

void fillCapsule(Renderer& renderer, Vector2 a, Vector2 b, float radius, Color color) {
    if (!finite({a.x, a.y, b.x, b.y, radius}) || radius <= 0 || color.a <= 0) return;
    const Vector2 d = b - a;
    // Level and upright capsules, and the circle left when a equals b, are rounded rects whose
    // radius is half the shorter side.
    if (std::fabs(d.y) < 1e-3f || std::fabs(d.x) < 1e-3f) {
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        fillRoundedRect(renderer, {x0 - radius, y0 - radius, std::fabs(d.x) + 2 * radius, std::fabs(d.y) + 2 * radius},
                        radius, color);
        return;
    }
    // Each cap gets pieces of about 4 pixels within the limits: radius 10 has a half circle of
    // 31.4 pixels and gets 8.
    const int segments = std::clamp(pixelIndex(std::ceil(kPi * radius / 4.0f)), 4, 32);
    // base points at right angles to the segment. The first half turn goes round b and the second
    // carries on round a, so the joins between the two caps form the straight sides.
    const float base = std::atan2(d.y, d.x) - kPi * 0.5f;
    std::vector<Vector2> contour;
    contour.reserve(static_cast<std::size_t>(2 * (segments + 1)));
    for (int end = 0; end < 2; ++end) {
        const Vector2 c = end == 0 ? b : a;
        for (int i = 0; i <= segments; ++i) {
            const float t = base + kPi * (static_cast<float>(end) + static_cast<float>(i) / static_cast<float>(segments));
            contour.push_back(c + Vector2{std::cos(t), std::sin(t)} * radius);
        }
    }
    fillContour(renderer, contour.data(), static_cast<int>(contour.size()), color);
}

} // namespace engine

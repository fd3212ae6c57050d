/*
 * Builds the closed contours of UI shapes and cuts them for partial fills. New contours take a
 * slot from a pool that reuses the point vectors of earlier shapes, and only the first used_ slots
 * count. A rounded rect remembers its rect and radius until a cut touches it. The half-plane cut
 * edits contours in place and keeps their hole links, while the radial cut replaces the whole list
 * with separate sectors that have no holes.
 */
#include "engine/ui/UiShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

/// Where the ray from `c` at `angle` meets the segment a–b.
Vector2 rayHit(Vector2 c, float angle, Vector2 a, Vector2 b) {
    Vector2 d{std::cos(angle), std::sin(angle)}, e = b - a;
    float den = cross(e, d);
    if (std::fabs(den) < 1e-9f) return a;
    // Crossing a + e * u = c + d * t with d removes t and leaves u. The clamp keeps the result on
    // the segment despite rounding.
    float u = std::clamp(cross(c - a, d) / den, 0.0f, 1.0f);
    return a + e * u;
}

/// The points of a counter-clockwise contour, star-shaped around `c`, from angle a0 through
/// a0 + sweep (both ends cut onto the contour).
void sectorArc(const std::vector<Vector2>& poly, Vector2 c, float a0, float sweep, std::vector<Vector2>& out) {
    std::size_t n = poly.size();
    std::vector<float> phi(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 v = poly[i] - c;
        float a = std::atan2(v.y, v.x) - a0;
        a = std::fmod(a, 2 * kPi);
        // fmod keeps the sign, so negative angles are lifted by a turn; phi then runs from 0 at
        // the start ray. With a0 at a quarter turn, a point at angle 0 gets three quarters.
        if (a < 0) a += 2 * kPi;
        phi[i] = a;
    }
    // The first point past the start ray: where the angle wraps from almost a full turn to 0.
    std::size_t s = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (phi[i] < phi[(i + n - 1) % n] && phi[(i + n - 1) % n] - phi[i] > kPi) {
            s = i;
            break;
        }
    std::size_t before = (s + n - 1) % n;
    out.push_back(rayHit(c, a0, poly[before], poly[s]));
    std::size_t prev = before;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t i = (s + k) % n;
        // This edge crosses the end ray. If even the first point is past the sweep, both cuts fall
        // on the same edge.
        if (phi[i] >= sweep) {
            out.push_back(rayHit(c, a0 + sweep, poly[prev], poly[i]));
            return;
        }
        out.push_back(poly[i]);
        prev = i;
    }
    // All points lie inside the sweep, so the end ray cuts the same edge as the start ray.
    out.push_back(rayHit(c, a0 + sweep, poly[before], poly[s]));
}

} // namespace

void UiShape::clear() { used_ = 0; }

UiShape::Contour& UiShape::next() {
    // Growing the pool may move its elements: a reference from an earlier call must not be used
    // after this one. addRoundedRing holds an index instead.
    if (used_ == static_cast<int>(contours_.size())) contours_.emplace_back();
    Contour& c = contours_[used_++];
    c.points.clear();
    c.holeOf = -1;
    c.isRoundedRect = false;
    return c;
}

std::span<const Vector2> UiShape::contour(int i) const { return contours_[i].points; }

// Leaves rect and radius untouched when it returns false.
bool UiShape::roundedRectOf(int i, RectF& rect, float& radius) const {
    const Contour& c = contours_[i];
    if (!c.isRoundedRect) return false;
    rect = c.rect;
    radius = c.radius;
    return true;
}

void UiShape::roundedOutline(const RectF& r, float radius, int segmentsPerCorner, std::vector<Vector2>& out) {
    out.clear();
    float rad = std::clamp(radius, 0.0f, 0.5f * std::min(r.w, r.h));
    if (rad <= 0.01f) {
        out = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        return;
    }
    int seg = std::max(1, segmentsPerCorner);
    const Vector2 centers[4] = {{r.x + rad, r.y + rad}, {r.x + r.w - rad, r.y + rad},
                                {r.x + r.w - rad, r.y + r.h - rad}, {r.x + rad, r.y + r.h - rad}};
    for (int corner = 0; corner < 4; ++corner) {
        // Each corner is a quarter turn, the first starting at half a turn. For a 40 × 20 rect at
        // the origin with radius 10, corner 0 runs from (0, 10) to (10, 0) and corner 1 from (30,
        // 0) to (40, 10), where corner 2 begins and its doubled point is dropped.
        float a0 = kPi + static_cast<float>(corner) * 0.5f * kPi;
        for (int i = 0; i <= seg; ++i) {
            float a = a0 + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(seg);
            Vector2 p{centers[corner].x + rad * std::cos(a), centers[corner].y + rad * std::sin(a)};
            // Sides shorter than the diameter make neighbouring corners meet: skip doubled points.
            if (out.empty() || (out.back() - p).sqrMagnitude() > 1e-8f) out.push_back(p);
        }
    }
    // Contours close implicitly, so a last point equal to the first is removed; in that same rect
    // the last arc ends on (0, 10) again.
    if (out.size() > 1 && (out.front() - out.back()).sqrMagnitude() <= 1e-8f) out.pop_back();
}

void UiShape::addRoundedRect(const RectF& r, float radius, int segmentsPerCorner) {
    if (r.w <= 0 || r.h <= 0) return;
    Contour& c = next();
    roundedOutline(r, radius, segmentsPerCorner, c.points);
    c.isRoundedRect = true;
    c.rect = r;
    // Clamped just as the outline was, so the painter's corner rows agree with the points.
    c.radius = std::clamp(radius, 0.0f, 0.5f * std::min(r.w, r.h));
}

void UiShape::addRoundedRing(const RectF& r, float radius, float width, int segmentsPerCorner) {
    if (r.w <= 0 || r.h <= 0 || width <= 0) return;
    float w = std::min(width, 0.5f * std::min(r.w, r.h));
    float rad = std::clamp(radius, 0.0f, 0.5f * std::min(r.w, r.h));
    int outer = used_;
    addRoundedRect(r, rad, segmentsPerCorner);
    RectF in{r.x + w, r.y + w, r.w - 2 * w, r.h - 2 * w};
    if (in.w <= 0.01f || in.h <= 0.01f) return;  // a border as wide as the shape fills it
    // Reducing the radius by the width keeps both arcs on one centre: radius 12 and width 4 give
    // an inner radius of 8. A width beyond the radius gives square inner corners.
    addRoundedRect(in, std::max(0.0f, rad - w), segmentsPerCorner);
    contours_[used_ - 1].holeOf = outer;
}

void UiShape::addContour(std::span<const Vector2> points, int holeOf) {
    if (points.size() < 3) return;
    Contour& c = next();
    c.points.assign(points.begin(), points.end());
    c.holeOf = holeOf;
}

void UiShape::clipHalfPlane(Vector2 normal, float offset) {
    std::vector<Vector2> out;
    for (int ci = 0; ci < used_; ++ci) {
        std::vector<Vector2>& poly = contours_[ci].points;
        out.clear();
        std::size_t n = poly.size();
        for (std::size_t i = 0; i < n; ++i) {
            Vector2 s = poly[i], e = poly[(i + 1) % n];
            float ds = Vector2::dot(normal, s) - offset, de = Vector2::dot(normal, e) - offset;
            if (ds >= 0) out.push_back(s);
            if ((ds >= 0) != (de >= 0)) out.push_back(Vector2::lerp(s, e, ds / (ds - de)));
        }
        poly.swap(out);  // fewer than 3 points: nothing is left of it
        // An emptied contour keeps its slot, so holeOf indices stay valid, but empty() can still
        // be false with nothing left to draw.
        contours_[ci].isRoundedRect = false;
    }
}

void UiShape::clipRadial(Vector2 center, Vector2 startDir, float amount, bool clockwise) {
    amount = Mathf::clamp01(amount);
    if (amount >= 1) return;
    if (amount <= 0) {
        clear();
        return;
    }
    float sweep = amount * 2 * kPi;
    float start = std::atan2(startDir.y, startDir.x);
    // A clockwise quarter from straight up starts at 90 degrees and becomes the counter-clockwise
    // sector from 0 to 90.
    float a0 = clockwise ? start - sweep : start;  // as a counter-clockwise sector from a0

    std::vector<Contour> result;
    for (int ci = 0; ci < used_; ++ci) {
        if (contours_[ci].holeOf >= 0 || contours_[ci].points.size() < 3) continue;
        int hole = -1;
        for (int hi = 0; hi < used_; ++hi)
            if (contours_[hi].holeOf == ci && contours_[hi].points.size() >= 3) hole = hi;
        Contour sector;
        if (hole < 0) {
            sector.points.push_back(center);
            sectorArc(contours_[ci].points, center, a0, sweep, sector.points);
        } else {
            // A border: out along the outer edge, back along the inner one.
            sectorArc(contours_[ci].points, center, a0, sweep, sector.points);
            std::vector<Vector2> inner;
            sectorArc(contours_[hole].points, center, a0, sweep, inner);
            sector.points.insert(sector.points.end(), inner.rbegin(), inner.rend());
        }
        result.push_back(std::move(sector));
    }
    // The sectors own their points, so the pool can be emptied and refilled from them.
    clear();
    for (Contour& c : result) addContour(c.points);
}

} // namespace engine

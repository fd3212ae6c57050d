#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiMesh::clear() {
    points_.clear();
    starts_.clear();
}

std::span<const UiMesh::Point> UiMesh::polygon(int i) const {
    int begin = starts_[i];
    int end = i + 1 < polygonCount() ? starts_[i + 1] : static_cast<int>(points_.size());
    return {points_.data() + begin, static_cast<std::size_t>(end - begin)};
}

void UiMesh::addConvex(std::span<const Vector2> points, bool edges) {
    if (points.size() < 3) return;
    beginPolygon();
    for (Vector2 p : points) points_.push_back({p, edges});
}

void UiMesh::roundedOutline(const RectF& r, float radius, int segmentsPerCorner, std::vector<Vector2>& out) {
    out.clear();
    float rad = std::clamp(radius, 0.0f, 0.5f * std::min(r.w, r.h));
    int seg = std::max(1, segmentsPerCorner);
    // Counter-clockwise (y up) from the bottom-left corner; every corner has seg + 1 points even
    // at radius 0, so an outline and its inset always pair up point for point.
    const Vector2 centers[4] = {{r.x + rad, r.y + rad}, {r.x + r.w - rad, r.y + rad},
                                {r.x + r.w - rad, r.y + r.h - rad}, {r.x + rad, r.y + r.h - rad}};
    for (int corner = 0; corner < 4; ++corner) {
        float a0 = kPi + corner * 0.5f * kPi;
        for (int i = 0; i <= seg; ++i) {
            float a = a0 + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(seg);
            out.push_back({centers[corner].x + rad * std::cos(a), centers[corner].y + rad * std::sin(a)});
        }
    }
}

void UiMesh::addRoundedRect(const RectF& r, float radius, int segmentsPerCorner) {
    if (r.w <= 0 || r.h <= 0) return;
    std::vector<Vector2> outline;
    if (radius <= 0.01f) {
        outline = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    } else {
        roundedOutline(r, radius, segmentsPerCorner, outline);
    }
    addConvex(outline);
}

void UiMesh::addRoundedRing(const RectF& r, float radius, float width, int segmentsPerCorner) {
    if (r.w <= 0 || r.h <= 0 || width <= 0) return;
    float w = std::min(width, 0.5f * std::min(r.w, r.h));
    std::vector<Vector2> outer, inner;
    roundedOutline(r, radius, segmentsPerCorner, outer);
    float rad = std::clamp(radius, 0.0f, 0.5f * std::min(r.w, r.h));
    roundedOutline({r.x + w, r.y + w, r.w - 2 * w, r.h - 2 * w}, std::max(0.0f, rad - w), segmentsPerCorner, inner);
    std::size_t n = outer.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        if (outer[i] == outer[j] && inner[i] == inner[j]) continue;
        beginPolygon();
        points_.push_back({outer[i], true});
        points_.push_back({outer[j], false});
        points_.push_back({inner[j], true});
        points_.push_back({inner[i], false});
    }
}

void UiMesh::addCircle(Vector2 center, float radius, int segments) {
    if (radius <= 0) return;
    int n = std::max(8, segments);
    beginPolygon();
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        points_.push_back({{center.x + radius * std::cos(a), center.y + radius * std::sin(a)}, true});
    }
}

void UiMesh::clipInto(std::span<const Point> poly, Vector2 n, float offset, bool edgeAtCut,
                      std::vector<Point>& out) const {
    std::size_t count = poly.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Point& s = poly[i];
        const Point& e = poly[(i + 1) % count];
        float ds = Vector2::dot(n, s.p) - offset;
        float de = Vector2::dot(n, e.p) - offset;
        bool sIn = ds >= 0, eIn = de >= 0;
        if (sIn) out.push_back(s);
        if (sIn != eIn) {
            float t = ds / (ds - de);
            Vector2 cut = Vector2::lerp(s.p, e.p, t);
            // Leaving: the next edge runs along the cut; entering: it continues the original edge.
            out.push_back({cut, sIn ? edgeAtCut : s.edge});
        }
    }
}

void UiMesh::clipHalfPlane(Vector2 normal, float offset, bool edgeAtCut) {
    scratchPoints_.clear();
    scratchStarts_.clear();
    for (int i = 0; i < polygonCount(); ++i) {
        tmp_.clear();
        clipInto(polygon(i), normal, offset, edgeAtCut, tmp_);
        if (tmp_.size() < 3) continue;
        scratchStarts_.push_back(static_cast<int>(scratchPoints_.size()));
        scratchPoints_.insert(scratchPoints_.end(), tmp_.begin(), tmp_.end());
    }
    points_.swap(scratchPoints_);
    starts_.swap(scratchStarts_);
}

void UiMesh::clipRadial(Vector2 center, Vector2 startDir, float amount, bool clockwise) {
    amount = Mathf::clamp01(amount);
    if (amount >= 1) return;
    if (amount <= 0) {
        clear();
        return;
    }
    float sweep = amount * 2 * kPi;
    float start = std::atan2(startDir.y, startDir.x);
    // As a counter-clockwise sector from a0 to a0 + sweep, cut into convex pieces of at most 90°.
    float a0 = clockwise ? start - sweep : start;
    int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (0.5f * kPi) - 1e-4f)));
    float step = sweep / static_cast<float>(pieces);

    std::vector<Point> outPoints;
    std::vector<int> outStarts;
    std::vector<Point> stage;
    for (int k = 0; k < pieces; ++k) {
        float aa = a0 + step * static_cast<float>(k), ab = aa + step;
        Vector2 da{std::cos(aa), std::sin(aa)}, db{std::cos(ab), std::sin(ab)};
        Vector2 n1{-da.y, da.x}, n2{db.y, -db.x};
        for (int i = 0; i < polygonCount(); ++i) {
            stage.clear();
            clipInto(polygon(i), n1, Vector2::dot(n1, center), k == 0, stage);
            if (stage.size() < 3) continue;
            tmp_.clear();
            clipInto(stage, n2, Vector2::dot(n2, center), k == pieces - 1, tmp_);
            if (tmp_.size() < 3) continue;
            outStarts.push_back(static_cast<int>(outPoints.size()));
            outPoints.insert(outPoints.end(), tmp_.begin(), tmp_.end());
        }
    }
    points_.swap(outPoints);
    starts_.swap(outStarts);
}

} // namespace engine

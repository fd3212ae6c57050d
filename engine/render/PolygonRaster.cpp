#include "engine/render/PolygonRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float segmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float len2 = ab.sqrMagnitude();
    const float t = len2 > 0 ? std::clamp(Vector2::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).magnitude();
}

// How far around a row an edge can still change a pixel's coverage.
constexpr float kReach = 1.0f;

} // namespace

void PolygonRaster::addContour(const Vector2* points, int count) {
    if (count < 3) return;
    for (int i = 0; i < count; ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % count];
        if (a == b) continue;
        edges_.push_back({a, b, std::min(a.y, b.y), std::max(a.y, b.y)});
    }
}

float PolygonRaster::distanceToEdges(Vector2 p) const {
    float best = std::numeric_limits<float>::max();
    for (const Edge* e : active_) best = std::min(best, segmentDistance(p, e->a, e->b));
    return best;
}

bool PolygonRaster::insideAt(float x) const {
    const auto below = std::lower_bound(crossings_.begin(), crossings_.end(), x) - crossings_.begin();
    return (below & 1) != 0;
}

void PolygonRaster::rasterise(int width, int height, CoverageSpans& out) {
    if (edges_.empty()) return;
    std::sort(edges_.begin(), edges_.end(), [](const Edge& l, const Edge& r) { return l.minY < r.minY; });
    float top = edges_.front().minY, bottom = top, left = edges_.front().a.x, right = left;
    for (const Edge& e : edges_) {
        bottom = std::max(bottom, e.maxY);
        left = std::min({left, e.a.x, e.b.x});
        right = std::max({right, e.a.x, e.b.x});
    }
    const int row0 = std::max(0, static_cast<int>(std::floor(top - kReach)));
    const int row1 = std::min(height, static_cast<int>(std::ceil(bottom + kReach)));
    const int col0 = std::max(0, static_cast<int>(std::floor(left - kReach)));
    const int col1 = std::min(width, static_cast<int>(std::ceil(right + kReach)));
    if (row0 >= row1 || col0 >= col1) return;

    std::size_t next = 0;
    active_.clear();
    for (int y = row0; y < row1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        while (next < edges_.size() && edges_[next].minY <= yc + kReach) active_.push_back(&edges_[next++]);
        std::erase_if(active_, [&](const Edge* e) { return e->maxY < yc - kReach; });
        if (active_.empty()) continue;

        crossings_.clear();
        critical_.clear();
        for (const Edge* e : active_) {
            const float dy = e->b.y - e->a.y;
            if ((e->a.y <= yc && yc < e->b.y) || (e->b.y <= yc && yc < e->a.y))
                crossings_.push_back(e->a.x + (yc - e->a.y) * (e->b.x - e->a.x) / dy);
            // The part of the edge within reach of this row: pixels there get a measured coverage.
            float x0 = e->a.x, x1 = e->b.x;
            if (dy != 0) {
                const float t0 = std::clamp((yc - kReach - e->a.y) / dy, 0.0f, 1.0f);
                const float t1 = std::clamp((yc + kReach - e->a.y) / dy, 0.0f, 1.0f);
                x0 = e->a.x + (e->b.x - e->a.x) * t0;
                x1 = e->a.x + (e->b.x - e->a.x) * t1;
            }
            if (x0 > x1) std::swap(x0, x1);
            const int p0 = std::max(col0, static_cast<int>(std::floor(x0 - kReach)));
            const int p1 = std::min(col1, static_cast<int>(std::ceil(x1 + kReach)));
            if (p0 < p1) critical_.emplace_back(p0, p1);
        }
        std::sort(crossings_.begin(), crossings_.end());
        std::sort(critical_.begin(), critical_.end());

        int x = col0;
        auto fillGap = [&](int to) {
            if (to > x && insideAt(static_cast<float>(x) + 0.5f)) out.addRun(x, to, y, 1.0f);
            x = std::max(x, to);
        };
        for (std::size_t i = 0; i < critical_.size();) {
            int start = critical_[i].first, end = critical_[i].second;
            for (++i; i < critical_.size() && critical_[i].first <= end; ++i) end = std::max(end, critical_[i].second);
            fillGap(start);
            for (int px = std::max(x, start); px < end; ++px) {
                const Vector2 p{static_cast<float>(px) + 0.5f, yc};
                const float d = distanceToEdges(p);
                out.add(px, y, insideAt(p.x) ? std::min(1.0f, 0.5f + d) : std::max(0.0f, 0.5f - d));
            }
            x = std::max(x, end);
        }
        fillGap(col1);
    }
}

} // namespace engine

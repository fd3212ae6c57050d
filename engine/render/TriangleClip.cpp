/*
 * Cuts each triangle against the rectangle's left, right, top and bottom lines in turn, then
 * appends what is left as a triangle fan. The polygon moves between two buffers that are reused
 * for every triangle. Triangles already inside skip the cutting and keep their exact vertices.
 */
#include "engine/render/TriangleClip.h"

#include <cmath>

namespace engine {
namespace {

// In double: one end may lie very far off.
ColorVertex between(const ColorVertex& a, const ColorVertex& b, double t) {
    // Subtracting in float could overflow: 3e38 - (-3e38) is beyond the largest float.
    auto mix = [t](float u, float v) { return static_cast<float>(u + (static_cast<double>(v) - u) * t); };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            Color::lerp(a.color, b.color, static_cast<float>(t))};
}

// Keeps the part of `poly` where side(p) ≥ 0 (side is linear along an edge).
template <typename Side>
void clipAgainst(std::vector<ColorVertex>& poly, std::vector<ColorVertex>& scratch, Side side) {
    scratch.clear();
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ColorVertex& s = poly[i];
        const ColorVertex& e = poly[(i + 1) % n];
        const double ds = side(s.position), de = side(e.position);
        if (ds >= 0) scratch.push_back(s);
        // The ends lie on different sides, so ds - de is never zero. With ds = 2 and de = -6 the
        // cut is at t = 2 / 8 = 0.25. A start exactly on the line whose end is outside gives t = 0
        // and is pushed twice, which only adds an empty triangle.
        if ((ds >= 0) != (de >= 0)) scratch.push_back(between(s, e, ds / (ds - de)));
    }
    poly.swap(scratch);
}

} // namespace

void clipTriangles(const ColorVertex* vertices, const int* indices, int indexCount, const RectF& bounds,
                   std::vector<ColorVertex>& outVertices, std::vector<int>& outIndices) {
    const float x0 = bounds.x, y0 = bounds.y, x1 = bounds.x + bounds.w, y1 = bounds.y + bounds.h;
    auto inside = [&](Vector2 p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; };
    std::vector<ColorVertex> poly, scratch;
    // One or two indices left over at the end are ignored.
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const ColorVertex* corner[3] = {&vertices[indices[t]], &vertices[indices[t + 1]], &vertices[indices[t + 2]]};
        // Indices count from the vertices already in the output, so several calls can append to
        // the same vectors.
        const int base = static_cast<int>(outVertices.size());
        auto finite = [](const ColorVertex* v) { return std::isfinite(v->position.x) && std::isfinite(v->position.y); };
        if (!finite(corner[0]) || !finite(corner[1]) || !finite(corner[2])) continue;
        if (inside(corner[0]->position) && inside(corner[1]->position) && inside(corner[2]->position)) {
            for (int k = 0; k < 3; ++k) {
                outVertices.push_back(*corner[k]);
                outIndices.push_back(base + k);
            }
            continue;
        }
        poly.assign({*corner[0], *corner[1], *corner[2]});
        clipAgainst(poly, scratch, [&](Vector2 p) { return static_cast<double>(p.x) - x0; });
        clipAgainst(poly, scratch, [&](Vector2 p) { return static_cast<double>(x1) - p.x; });
        clipAgainst(poly, scratch, [&](Vector2 p) { return static_cast<double>(p.y) - y0; });
        clipAgainst(poly, scratch, [&](Vector2 p) { return static_cast<double>(y1) - p.y; });
        if (poly.size() < 3) continue;
        outVertices.insert(outVertices.end(), poly.begin(), poly.end());
        // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4, offset by base.
        for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k) {  // a convex polygon: a fan
            outIndices.push_back(base);
            outIndices.push_back(base + k);
            outIndices.push_back(base + k + 1);
        }
    }
}

} // namespace engine

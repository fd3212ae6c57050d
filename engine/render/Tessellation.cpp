#include "engine/render/Tessellation.h"

#include <algorithm>
#include <cmath>

namespace engine::tess {

float signedArea(const std::vector<Vector2>& polygon) {
    float area = 0;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

std::vector<Vector2> roundedRectContour(Vector2 half, float radius, int segmentsPerCorner) {
    half.x = std::max(half.x, 0.0f);
    half.y = std::max(half.y, 0.0f);
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    std::vector<Vector2> out;
    if (radius <= 0) return {{half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}};
    const int seg = std::max(1, segmentsPerCorner);
    out.reserve(static_cast<std::size_t>(4 * (seg + 1)));
    const Vector2 centres[4] = {{half.x - radius, -half.y + radius}, {half.x - radius, half.y - radius},
                                {-half.x + radius, half.y - radius}, {-half.x + radius, -half.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = (-90.0f + 90.0f * static_cast<float>(corner)) * kDeg2Rad;
        for (int i = 0; i <= seg; ++i) {
            const float a = start + (kPi * 0.5f) * static_cast<float>(i) / static_cast<float>(seg);
            Vector2 p = centres[corner] + Vector2{std::cos(a), std::sin(a)} * radius;
            // Where straight sides have no length, neighbouring corners share a point: keep one.
            if (!out.empty() && (out.back() - p).sqrMagnitude() < 1e-12f) continue;
            out.push_back(p);
        }
    }
    if (out.size() > 1 && (out.front() - out.back()).sqrMagnitude() < 1e-12f) out.pop_back();
    return out;
}

int cornerSegments(float radius, float pixelsPerUnit) {
    // Chords short enough that the flat between two points stays within 0.2 pixels of the true
    // arc (the sagitta, chord² / 8r), never fewer than 2 per quarter.
    const float r = radius * pixelsPerUnit;
    if (!(r > 0)) return 2;
    const float chord = std::sqrt(8.0f * r * 0.2f);
    const float segments = std::ceil(r * kPi * 0.5f / chord);
    // Clamped as a float: a huge radius from content would overflow the cast (NaN for an infinite one).
    return !(segments < 24.0f) ? 24 : std::max(2, static_cast<int>(segments));
}

std::vector<Vector2> insetContour(const std::vector<Vector2>& contour, float distance) {
    const std::size_t n = contour.size();
    std::vector<Vector2> out(n);
    if (n < 3) return contour;
    const float orientation = signedArea(contour) >= 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 prev = contour[(i + n - 1) % n], cur = contour[i], next = contour[(i + 1) % n];
        const Vector2 e0 = (cur - prev).normalized(), e1 = (next - cur).normalized();
        // Inward normals: left of each edge for counter-clockwise order.
        const Vector2 n0 = Vector2{-e0.y, e0.x} * orientation, n1 = Vector2{-e1.y, e1.x} * orientation;
        Vector2 bisector = (n0 + n1).normalized();
        float cosHalf = Vector2::dot(bisector, n1);
        if (bisector.sqrMagnitude() < 1e-12f || cosHalf < 1e-3f) {
            bisector = n1;
            cosHalf = 1;
        }
        const float miter = std::min(distance / cosHalf, distance * 3.0f);
        out[i] = cur + bisector * miter;
    }
    return out;
}

} // namespace engine::tess

#pragma once
// Flat 2D geometry for UI graphics: convex polygons in local units whose edges remember whether
// they are a visible boundary (drawn with an anti-aliased feather) or an internal seam. Fill
// amounts cut the polygons with half-planes, so any shape (rounded rect, ring, sprite) fills
// horizontally, vertically or radially the same way.
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class UiMesh {
public:
    struct Point {
        Vector2 p;
        bool edge = true;  // the edge from this point to the next is a visible boundary
    };

    void clear();
    bool empty() const { return starts_.empty(); }
    int polygonCount() const { return static_cast<int>(starts_.size()); }
    std::span<const Point> polygon(int i) const;

    /// A convex polygon, points in either winding order.
    void addConvex(std::span<const Vector2> points, bool edges = true);
    /// A rect with round corners (radius clamped to half the shorter side).
    void addRoundedRect(const RectF& r, float radius, int segmentsPerCorner);
    /// The band between a rounded rect and the same shape inset by `width` (a border).
    void addRoundedRing(const RectF& r, float radius, float width, int segmentsPerCorner);
    /// A disc approximated by `segments` points.
    void addCircle(Vector2 center, float radius, int segments);

    /// Keeps the part where dot(normal, p) >= offset; the cut becomes an edge when `edgeAtCut`.
    void clipHalfPlane(Vector2 normal, float offset, bool edgeAtCut = true);
    /// Keeps the sector that sweeps `amount` (0..1) of a full turn from `startDir` around `center`.
    void clipRadial(Vector2 center, Vector2 startDir, float amount, bool clockwise);

    static void roundedOutline(const RectF& r, float radius, int segmentsPerCorner, std::vector<Vector2>& out);

private:
    void beginPolygon() { starts_.push_back(static_cast<int>(points_.size())); }
    void clipInto(std::span<const Point> poly, Vector2 n, float offset, bool edgeAtCut, std::vector<Point>& out) const;

    std::vector<Point> points_;
    std::vector<int> starts_;
    std::vector<Point> scratchPoints_;
    std::vector<int> scratchStarts_;
    std::vector<Point> tmp_;
};

} // namespace engine

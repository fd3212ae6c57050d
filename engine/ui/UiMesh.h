#pragma once
// Triangle geometry for UI drawing that wants soft edges rather than exact ones: convex polygons
// in local units whose edges get an alpha feather of any width when painted (soft shadows, thin
// strokes). Exact shapes go through UiShape.
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class UiMesh {
public:
    struct Point {
        Vector2 p;
        bool edge = true;  // the edge from this point to the next is feathered
    };

    void clear();
    bool empty() const { return starts_.empty(); }
    int polygonCount() const { return static_cast<int>(starts_.size()); }
    std::span<const Point> polygon(int i) const;

    /// A convex polygon, points in either winding order.
    void addConvex(std::span<const Vector2> points, bool edges = true);
    void addRoundedRect(const RectF& r, float radius, int segmentsPerCorner);

private:
    std::vector<Point> points_;
    std::vector<int> starts_;
    std::vector<Vector2> outline_;
};

} // namespace engine

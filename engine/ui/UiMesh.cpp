/*
 * Keeps convex polygons back to back in one point array, with a second array of start indices, so
 * a polygon is the slice between two neighbouring starts.
 */
#include "engine/ui/UiMesh.h"

#include "engine/ui/UiShape.h"

namespace engine {

void UiMesh::clear() {
    points_.clear();
    starts_.clear();
}

std::span<const UiMesh::Point> UiMesh::polygon(int i) const {
    int begin = starts_[i];
    // The last polygon has no start after it, so it ends where the points do.
    int end = i + 1 < polygonCount() ? starts_[i + 1] : static_cast<int>(points_.size());
    return {points_.data() + begin, static_cast<std::size_t>(end - begin)};
}

void UiMesh::addConvex(std::span<const Vector2> points, bool edges) {
    if (points.size() < 3) return;
    starts_.push_back(static_cast<int>(points_.size()));
    for (Vector2 p : points) points_.push_back({p, edges});
}

void UiMesh::addRoundedRect(const RectF& r, float radius, int segmentsPerCorner) {
    if (r.w <= 0 || r.h <= 0) return;
    UiShape::roundedOutline(r, radius, segmentsPerCorner, outline_);
    addConvex(outline_);
}

} // namespace engine

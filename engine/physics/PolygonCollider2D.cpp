/*
 * Keeps a polygon's outline and, when shapes are built, cuts it into convex pieces within the
 * shape list's point limit.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider2D::buildShapes(ShapeList& out, Vector2 scale) const {
    std::vector<Vector2> outline;
    outline.reserve(points_.size());
    // The offset is scaled too: x 0.5, offset 1 and scale 2 give 3.
    for (Vector2 p : points_) outline.push_back({(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y});
    std::vector<std::vector<Vector2>> pieces = convexPieces(std::move(outline), ShapeList::kMaxPolygonPoints);
    if (pieces.empty()) ++out.rejected;
    for (const auto& piece : pieces) out.addConvex(piece.data(), static_cast<int>(piece.size()), 0);
}

} // namespace engine

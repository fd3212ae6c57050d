#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>

namespace engine {

void EdgeCollider2D::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::setEdgeRadius(float radius) {
    edgeRadius_ = std::max(0.0f, radius);
    shapeChanged();
}

void EdgeCollider2D::buildShapes(ShapeList& out, Vector2 scale) const {
    if (points_.size() < 2) ++out.rejected;
    auto at = [&](size_t i) { return Vector2{(points_[i].x + offset().x) * scale.x, (points_[i].y + offset().y) * scale.y}; };
    // One two-sided segment per pair of points: Box2D's chains collide on one side only.
    for (size_t i = 0; i + 1 < points_.size(); ++i) out.addEdge(at(i), at(i + 1), edgeRadius_);
}

} // namespace engine

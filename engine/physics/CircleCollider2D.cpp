/*
 * Turns radius and offset into one circle shape, rebuilt when the radius is set.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    shapeChanged();
}

void CircleCollider2D::buildShapes(ShapeList& out, Vector2 scale) const {
    // Scale (2, -3) with radius 0.5 gives 1.5.
    float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    out.addCircle({offset().x * scale.x, offset().y * scale.y}, radius_ * s);
}

} // namespace engine

/*
 * Turns size, offset and edge radius into one box shape, rebuilt after each setter.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BoxCollider2D::setSize(Vector2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::setEdgeRadius(float radius) {
    edgeRadius_ = std::max(0.0f, radius);
    shapeChanged();
}

void BoxCollider2D::buildShapes(ShapeList& out, Vector2 scale) const {
    // Half extents, without the sign of a mirrored scale: size 2 at scale -3 gives 3.
    Vector2 half{std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
    out.addBox({offset().x * scale.x, offset().y * scale.y}, half, 0, edgeRadius_);
}

} // namespace engine

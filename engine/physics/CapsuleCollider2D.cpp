#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>

namespace engine {

void CapsuleCollider2D::setSize(Vector2 size) {
    size_ = size;
    shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    shapeChanged();
}

void CapsuleCollider2D::buildShapes(ShapeList& out, Vector2 scale) const {
    Vector2 center{offset().x * scale.x, offset().y * scale.y};
    float w = std::fabs(size_.x * scale.x), h = std::fabs(size_.y * scale.y);
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = vertical ? w : h, along = vertical ? h : w;
    float radius = across * 0.5f;
    float straight = along * 0.5f - radius;  // half length of the straight part
    if (straight <= ShapeList::kMinExtent) {
        out.addCircle(center, radius);
        return;
    }
    // A box and two end circles. Each circle's inner half lies inside the box, so the circles
    // carry half density and the total mass is that of the capsule.
    Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
    Vector2 half = vertical ? Vector2{radius, straight} : Vector2{straight, radius};
    out.addBox(center, half, 0, 0);
    out.addCircle(center + axis * straight, radius, 0.5f);
    out.addCircle(center - axis * straight, radius, 0.5f);
}

} // namespace engine

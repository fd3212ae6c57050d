#pragma once
// A circle; a non-uniform scale takes the larger of the two axes.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void buildShapes(ShapeList& out, Vector2 scale) const override;
    const char* typeName() const override { return "CircleCollider2D"; }

private:
    float radius_ = 0.5f;
};

} // namespace engine

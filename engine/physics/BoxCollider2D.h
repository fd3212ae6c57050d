#pragma once
// A rectangle, optionally with rounded corners (edgeRadius grows it outward).
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void setSize(Vector2 size);
    float edgeRadius() const { return edgeRadius_; }
    void setEdgeRadius(float radius);

protected:
    void buildShapes(ShapeList& out, Vector2 scale) const override;
    const char* typeName() const override { return "BoxCollider2D"; }

private:
    Vector2 size_{1, 1};
    float edgeRadius_ = 0;
};

} // namespace engine

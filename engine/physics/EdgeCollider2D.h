#pragma once
// An open line through `points` that collides on both sides (ground lines, ramps).
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);
    float edgeRadius() const { return edgeRadius_; }
    void setEdgeRadius(float radius);

protected:
    void buildShapes(ShapeList& out, Vector2 scale) const override;
    const char* typeName() const override { return "EdgeCollider2D"; }

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
    float edgeRadius_ = 0;
};

} // namespace engine

#pragma once
// A simple polygon given by its outline (either winding, convex or not); split into convex
// pieces for the solver.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);

protected:
    void buildShapes(ShapeList& out, Vector2 scale) const override;
    const char* typeName() const override { return "PolygonCollider2D"; }

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace engine

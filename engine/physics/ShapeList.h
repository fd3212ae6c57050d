#pragma once
// Internal to the physics module: the shapes a collider is made of, in its object's frame with
// the object's world scale already applied. Every shape added here is valid for Box2D (its
// assertions abort on degenerate polygons), so colliders check sizes once, here.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ShapeSpec {
    enum class Kind : std::uint8_t { Circle, Box, Polygon, Edge };
    Kind kind = Kind::Circle;
    Vector2 center;
    Vector2 half;            // box half extents
    float angle = 0;         // box rotation, radians
    float radius = 0;        // circle radius; rounding radius of the others (0: Box2D's default skin)
    float densityScale = 1;  // capsules split their mass between overlapping parts
    int count = 0;           // polygon and edge points
    std::array<Vector2, 8> points{};
};

class ShapeList {
public:
    static constexpr int kMaxPolygonPoints = 8;

    bool addCircle(Vector2 center, float radius, float densityScale = 1);
    bool addBox(Vector2 center, Vector2 half, float angleRadians, float rounding, float densityScale = 1);
    /// The convex hull of the points (any order); more than 8 hull points become several pieces.
    bool addConvex(const Vector2* points, int count, float rounding);
    bool addEdge(Vector2 a, Vector2 b, float rounding);

    std::vector<ShapeSpec> shapes;
    /// Shapes refused as degenerate (too small, collinear): the collider logs them.
    int rejected = 0;
    /// Shapes refused for a size, offset or rounding past kMaxExtent or not finite (Box2D's
    /// time-of-impact code asserts or never converges on them): the collider logs them.
    int oversized = 0;

    /// Points closer than this merge (Box2D welds at half of its linear slop).
    static constexpr float kWeld = 0.005f;
    static constexpr float kMinExtent = 0.001f;
    static constexpr float kMinArea = 1e-5f;
    /// Largest size, offset or rounding radius a shape may have, in units.
    static constexpr float kMaxExtent = 1e4f;
};

/// Convex hull, counter-clockwise, with welded and collinear points removed.
std::vector<Vector2> convexHull(std::vector<Vector2> points);
/// Signed area (positive for counter-clockwise).
float signedArea(const std::vector<Vector2>& polygon);
/// True when the polygon (either winding, no repeated closing point) is strictly convex.
bool isConvex(const std::vector<Vector2>& polygon);
/// Splits a simple polygon (either winding) into convex pieces of at most `maxPoints` points.
std::vector<std::vector<Vector2>> convexPieces(std::vector<Vector2> polygon, int maxPoints);

} // namespace engine

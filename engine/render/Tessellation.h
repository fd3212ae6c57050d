#pragma once
// Turning outlines into triangles: rounded-rectangle contours (circles and capsules are special
// cases), inward offsets for outlines, and triangulation of convex and simple concave polygons.
#include <vector>

#include "engine/core/Math.h"

namespace engine::tess {

/// Positive for counter-clockwise (y up) point order.
float signedArea(const std::vector<Vector2>& polygon);
bool isConvex(const std::vector<Vector2>& polygon);

/// A rectangle of half-size `half` centred on the origin with corners of `radius` (clamped to
/// the shorter half side), counter-clockwise; `segmentsPerCorner` ≥ 1 when radius > 0.
std::vector<Vector2> roundedRectContour(Vector2 half, float radius, int segmentsPerCorner);
/// Corner segments for an arc of `radius` drawn at about `pixelsPerUnit`: short enough to look round.
int cornerSegments(float radius, float pixelsPerUnit);

/// The contour moved `distance` inwards along its mitred normals (miters capped at 3 × distance).
std::vector<Vector2> insetContour(const std::vector<Vector2>& contour, float distance);

/// Triangles (indices offset by `base`) of a convex polygon of `count` points, as a zigzag
/// strip: its triangles have small bounding boxes, which software rasterisers scan.
void triangulateConvex(int count, int base, std::vector<int>& out);
/// Ear clipping of a simple polygon; false (nothing appended) when it is degenerate.
bool triangulate(const std::vector<Vector2>& polygon, int base, std::vector<int>& out);
/// The band between two closed contours of the same point count.
void ringStrip(int outerBase, int innerBase, int count, std::vector<int>& out);

} // namespace engine::tess

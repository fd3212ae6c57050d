#pragma once
// Outlines of procedural shapes: rounded-rectangle contours (circles and capsules are special
// cases) and inward offsets for outlines.
#include <vector>

#include "engine/core/Math.h"

namespace engine::tess {

/// Positive for counter-clockwise (y up) point order.
float signedArea(const std::vector<Vector2>& polygon);

/// A rectangle of half-size `half` centred on the origin with corners of `radius` (clamped to
/// the shorter half side), counter-clockwise; `segmentsPerCorner` ≥ 1 when radius > 0.
std::vector<Vector2> roundedRectContour(Vector2 half, float radius, int segmentsPerCorner);
/// Segments per quarter circle of `radius` drawn at about `pixelsPerUnit`: enough to look round.
int cornerSegments(float radius, float pixelsPerUnit);

/// The contour moved `distance` inwards along its mitred normals (miters capped at 3 × distance).
std::vector<Vector2> insetContour(const std::vector<Vector2>& contour, float distance);

} // namespace engine::tess

#pragma once
// Cuts coloured triangles to a rectangle (Sutherland–Hodgman), colours interpolated at the cuts,
// so that a rasteriser with a limited coordinate range never has to press far-off vertices
// inwards, which would turn the edges.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// Appends to `outVertices` / `outIndices` the parts of the indexed triangles inside `bounds`;
/// triangles wholly inside are copied as they are, those with a non-finite corner dropped.
/// Indices must be valid.
void clipTriangles(const ColorVertex* vertices, const int* indices, int indexCount, const RectF& bounds,
                   std::vector<ColorVertex>& outVertices, std::vector<int>& outIndices);

} // namespace engine

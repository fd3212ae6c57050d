#pragma once
// Antialiased scan conversion of polygons in output pixels: any number of closed contours,
// filled by the even-odd rule (so an outer contour with an inner one is a band, an outline).
// Each pixel near an edge is covered by how far its centre lies inside; the runs between edges
// are whole pixels, drawn without blending.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CoverageSpans.h"

namespace engine {

class PolygonRaster {
public:
    void clear() { edges_.clear(); }
    void addContour(const Vector2* points, int count);
    /// Coverage of everything added so far, inside a `width` × `height` output, into `out`.
    void rasterise(int width, int height, CoverageSpans& out);

private:
    struct Edge {
        Vector2 a, b;
        float minY, maxY;
    };
    float distanceToEdges(Vector2 p) const;
    bool insideAt(float x) const;

    std::vector<Edge> edges_;
    std::vector<const Edge*> active_;
    std::vector<float> crossings_;
    std::vector<std::pair<int, int>> critical_;
};

} // namespace engine

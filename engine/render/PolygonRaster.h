#pragma once
// Antialiased scan conversion of polygons in output pixels by exact area coverage: each edge
// adds, row by row, how much of every pixel lies to its right; a running sum along the row
// then gives each pixel's covered fraction. Only the cells an edge touched are visited; between
// them the coverage is constant and goes out as one span. Contours fill by the non-zero rule,
// so a contour added reversed inside another cuts a hole (an outline band).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class PolygonRaster {
public:
    void clear();
    /// A closed contour; `reverse` flips its winding (a hole in a contour of the other winding).
    void addContour(const Vector2* points, int count, bool reverse = false);
    /// Draws the filled area of every contour added since clear() in `color`.
    void fill(Renderer& renderer, Color color);

private:
    struct Touch {
        int row, first, last;  // cells first..last of a row received coverage
        bool operator<(const Touch& o) const { return row != o.row ? row < o.row : first < o.first; }
    };
    /// Most cells converted at once (256 KB): rows of a tall shape go in bands of this size.
    static constexpr int kBandCells = 1 << 16;
    void clipEdge(Vector2 a, Vector2 b, float width, float height);
    void accumulate(Vector2 a, Vector2 b);
    /// Converts and draws rows [row0_, row0_ + rows_) of the clipped edges.
    void fillBand(Renderer& renderer, Color color, int colEnd);

    std::vector<Vector2> edges_;    // pairs of points
    std::vector<Vector2> clipped_;  // the same, cut to the output
    std::vector<float> cells_;    // one band's cells; all zero between fills
    std::vector<Touch> touches_, sorted_;
    std::vector<int> rowStart_, rowFill_;
    std::vector<CoverageSpan> spans_;
    int col0_ = 0, row0_ = 0, rows_ = 0, stride_ = 0;
};

} // namespace engine

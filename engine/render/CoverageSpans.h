#pragma once
// Rows of antialiased coverage turned into rectangles, one list per coverage level, drawn with
// one fillRects call per level: interiors stay opaque (no blending), only edges blend. Runs of
// consecutive rows with the same extent merge into one rectangle, so straight edges and
// interiors cost a handful of rectangles. The window backend batches shapes through this.
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class CoverageSpans {
public:
    static constexpr int kLevels = 16;
    /// A coverage byte (0..255) as a level 0..kLevels.
    static int levelOf(std::uint8_t coverage) { return (coverage * kLevels + 127) / 255; }

    /// One row's spans, left to right; rows come top to bottom.
    void addRow(int y, const CoverageSpan* spans, int count);
    bool empty() const { return row_ == INT32_MIN; }
    /// Draws everything gathered in `color` through fillRects and forgets it.
    void flush(Renderer& renderer, Color color);

private:
    struct Run {
        int x0, x1;
    };
    void addRun(int x0, int x1, int level);
    void commitRow();

    int row_ = INT32_MIN;
    int committedRow_ = INT32_MIN;
    std::uint32_t rowLevels_ = 0;        // levels with runs in the current row
    std::uint32_t openLevels_ = 0;       // levels with rects reaching the last committed row
    std::vector<Run> rowRuns_[kLevels + 1];
    std::vector<RectF> rects_[kLevels + 1];
    std::vector<int> open_[kLevels + 1];  // rects reaching the last committed row, left to right
    std::vector<int> nextOpen_;
};

} // namespace engine

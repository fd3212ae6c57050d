#pragma once
// The pixels of an antialiased shape, gathered as horizontal runs per coverage level and drawn
// with one fillRects call per level: interiors stay opaque (no blending), only edges blend.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class CoverageSpans {
public:
    static constexpr int kLevels = 16;

    /// Pixels [x0, x1) of row y, each covered by `coverage` (0..1). Rows are added top to bottom,
    /// left to right, so neighbouring runs of one level merge.
    void addRun(int x0, int x1, int y, float coverage);
    void add(int x, int y, float coverage) { addRun(x, x + 1, y, coverage); }
    /// Draws everything gathered in `color` and forgets it.
    void flush(Renderer& renderer, Color color);

private:
    std::vector<RectF> runs_[kLevels + 1];
};

} // namespace engine

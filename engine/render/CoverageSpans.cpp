#include "engine/render/CoverageSpans.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CoverageSpans::addRun(int x0, int x1, int y, float coverage) {
    if (x1 <= x0) return;
    const int level = static_cast<int>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * kLevels));
    if (level <= 0) return;
    std::vector<RectF>& runs = runs_[level];
    const float fx0 = static_cast<float>(x0), fy = static_cast<float>(y);
    if (!runs.empty()) {
        RectF& last = runs.back();
        if (last.y == fy && last.x + last.w == fx0) {
            last.w += static_cast<float>(x1 - x0);
            return;
        }
    }
    runs.push_back({fx0, fy, static_cast<float>(x1 - x0), 1});
}

void CoverageSpans::flush(Renderer& renderer, Color color) {
    for (int level = 1; level <= kLevels; ++level) {
        std::vector<RectF>& runs = runs_[level];
        if (runs.empty()) continue;
        Color c = color;
        c.a *= static_cast<float>(level) / kLevels;
        renderer.fillRects(runs.data(), static_cast<int>(runs.size()), c);
        runs.clear();
    }
}

} // namespace engine

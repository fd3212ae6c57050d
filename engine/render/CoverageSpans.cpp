/*
 * Gathers coverage spans row by row, sorts them into levels, and grows rectangles downwards while
 * a run keeps its extent. Runs wait in rowRuns_ until a different row arrives or flush is called,
 * since only a finished row can be matched with the one above. Open rectangles are held as indices
 * into rects_, which stay valid as that vector grows.
 */
#include "engine/render/CoverageSpans.h"

#include <bit>

namespace engine {

void CoverageSpans::addRow(int y, const CoverageSpan* spans, int count) {
    if (y != row_) {
        commitRow();
        row_ = y;
    }
    // Coverage below 8 rounds to level 0 and is dropped: 7 gives 239 / 255 = 0, while 8 gives 255
    // / 255 = 1.
    for (int i = 0; i < count; ++i)
        if (const int level = levelOf(spans[i].coverage); level > 0 && spans[i].x1 > spans[i].x0)
            addRun(spans[i].x0, spans[i].x1, level);
}

void CoverageSpans::addRun(int x0, int x1, int level) {
    std::vector<Run>& runs = rowRuns_[level];
    if (!runs.empty() && runs.back().x1 == x0) {
        runs.back().x1 = x1;
    } else {
        runs.push_back({x0, x1});
        rowLevels_ |= 1u << level;
    }
}

void CoverageSpans::commitRow() {
    if (row_ == INT32_MIN) return;
    // A skipped row breaks contact: after row 3, row 5 must start new rectangles even where the
    // extents match.
    const bool continues = committedRow_ == row_ - 1;
    // Only levels with runs in this row, or rects still open from the row above, need a look.
    for (std::uint32_t mask = rowLevels_ | openLevels_; mask != 0; mask &= mask - 1) {
        const int level = std::countr_zero(mask);
        std::vector<int>& open = open_[level];
        // Nothing at this level continues the open rectangles, so they stop growing but stay in
        // rects_ until flush.
        if (!(rowLevels_ & (1u << level))) {
            open.clear();
            continue;
        }
        if (!continues) open.clear();
        std::vector<RectF>& rects = rects_[level];
        nextOpen_.clear();
        std::size_t p = 0;
        const float top = static_cast<float>(row_);
        for (const Run& run : rowRuns_[level]) {
            const float x = static_cast<float>(run.x0), w = static_cast<float>(run.x1 - run.x0);
            while (p < open.size() && rects[open[p]].x < x) ++p;
            if (p < open.size() && rects[open[p]].x == x && rects[open[p]].w == w) {
                rects[open[p]].h += 1;  // the same extent as the row above: grow downwards
                nextOpen_.push_back(open[p++]);
            } else {
                rects.push_back({x, top, w, 1});
                nextOpen_.push_back(static_cast<int>(rects.size()) - 1);
            }
        }
        open.swap(nextOpen_);
        rowRuns_[level].clear();
    }
    openLevels_ = rowLevels_;
    rowLevels_ = 0;
    committedRow_ = row_;
}

void CoverageSpans::flush(Renderer& renderer, Color color) {
    commitRow();
    row_ = committedRow_ = INT32_MIN;
    openLevels_ = 0;
    for (int level = 1; level <= kLevels; ++level) {
        std::vector<RectF>& rects = rects_[level];
        open_[level].clear();
        if (rects.empty()) continue;
        Color c = color;
        // Level 8 halves the alpha; level 16 leaves it as given.
        c.a *= static_cast<float>(level) / kLevels;
        renderer.fillRects(rects.data(), static_cast<int>(rects.size()), c);
        rects.clear();
    }
}

} // namespace engine

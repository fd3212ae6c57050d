#include "engine/render/PolygonRaster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

void PolygonRaster::clear() { edges_.clear(); }

void PolygonRaster::addContour(const Vector2* points, int count, bool reverse) {
    if (count < 3) return;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return;
    for (int i = 0; i < count; ++i) {
        Vector2 a = points[i], b = points[(i + 1) % count];
        if (reverse) std::swap(a, b);
        edges_.push_back(a);
        edges_.push_back(b);
    }
}

// Coverage of one edge's piece inside a row band, height dy × direction: to the right of the
// edge every pixel gains `d`; across the columns the edge crosses the gain ramps up linearly.
// Pixel i gets C(i) = H(i + 1) − H(i), H being the integral of that ramp; a cell stores the
// change from its left neighbour so that the running sum along the row yields C.
void PolygonRaster::accumulate(Vector2 a, Vector2 b) {
    if (a.y == b.y) return;
    float dir = 1;
    if (a.y > b.y) {
        std::swap(a, b);
        dir = -1;
    }
    const float dxdy = (b.x - a.x) / (b.y - a.y);
    const float lo = static_cast<float>(row0_), hi = static_cast<float>(row0_ + rows_);
    const int first = static_cast<int>(std::floor(std::clamp(a.y, lo, hi)));
    const int last = static_cast<int>(std::ceil(std::clamp(b.y, lo, hi)));
    for (int y = first; y < last; ++y) {
        const float top = std::max(static_cast<float>(y), a.y), bottom = std::min(static_cast<float>(y + 1), b.y);
        if (bottom <= top) continue;
        const float d = (bottom - top) * dir;
        float x0 = a.x + (top - a.y) * dxdy - static_cast<float>(col0_);
        float x1 = a.x + (bottom - a.y) * dxdy - static_cast<float>(col0_);
        if (x0 > x1) std::swap(x0, x1);
        const float w = x1 - x0;
        auto ramp = [&](float x) {  // H(x) / d
            if (x <= x0) return 0.0f;
            if (x >= x1) return w * 0.5f + (x - x1);
            return (x - x0) * (x - x0) / (2 * w);
        };
        const int r = y - row0_;
        float* cells = &cells_[static_cast<std::size_t>(r) * stride_];
        const int i0 = std::max(0, static_cast<int>(std::floor(x0)));
        const int i1 = std::min(stride_ - 1, static_cast<int>(std::floor(x1)) + 1);
        auto exact = [&](int from, int to, float previous) {
            float hLeft = ramp(static_cast<float>(from));
            for (int i = from; i <= to; ++i) {
                const float hRight = ramp(static_cast<float>(i + 1));
                const float c = (hRight - hLeft) * d;
                cells[i] += c - previous;
                previous = c;
                hLeft = hRight;
            }
        };
        if (i1 - i0 < 5) {
            exact(i0, i1, 0);
        } else {
            // Inside the ramp every cell gains the same step, d / w.
            exact(i0, i0 + 1, 0);
            const float step = d / w;
            for (int i = i0 + 2; i <= i1 - 2; ++i) cells[i] += step;
            exact(i1 - 1, i1, (ramp(static_cast<float>(i1 - 1)) - ramp(static_cast<float>(i1 - 2))) * d);
        }
        touches_.push_back({r, i0, i1});
    }
}

void PolygonRaster::fill(Renderer& renderer, Color color) {
    if (edges_.empty() || color.a <= 0) return;
    const int width = renderer.width(), height = renderer.height();
    // Beyond the output's left and right edges only the running sum matters: pressing the
    // outline onto x = 0 and x = width keeps every visible pixel's coverage.
    float top = edges_.front().y, bottom = top, left = static_cast<float>(width), right = 0;
    for (Vector2& p : edges_) {
        p.x = std::clamp(p.x, 0.0f, static_cast<float>(width));
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    const float limit = static_cast<float>(height);
    row0_ = static_cast<int>(std::floor(std::clamp(top, 0.0f, limit)));
    const int rowEnd = static_cast<int>(std::ceil(std::clamp(bottom, 0.0f, limit)));
    col0_ = static_cast<int>(std::floor(left));
    const int colEnd = std::min(width, static_cast<int>(std::ceil(right)));
    if (row0_ >= rowEnd || col0_ >= colEnd) return;
    rows_ = rowEnd - row0_;
    stride_ = colEnd - col0_ + 2;
    const std::size_t cells = static_cast<std::size_t>(rows_) * stride_;
    if (cells_.size() < cells) cells_.resize(cells, 0.0f);
    touches_.clear();
    for (std::size_t e = 0; e + 1 < edges_.size(); e += 2) accumulate(edges_[e], edges_[e + 1]);
    // Bucket by row (counting sort), then order each row's few touches by column.
    rowStart_.assign(static_cast<std::size_t>(rows_) + 1, 0);
    for (const Touch& t : touches_) ++rowStart_[t.row + 1];
    for (int r = 0; r < rows_; ++r) rowStart_[r + 1] += rowStart_[r];
    sorted_.resize(touches_.size());
    rowFill_.assign(rowStart_.begin(), rowStart_.end() - 1);
    for (const Touch& t : touches_) sorted_[rowFill_[t.row]++] = t;
    for (int r = 0; r < rows_; ++r)
        std::sort(sorted_.begin() + rowStart_[r], sorted_.begin() + rowStart_[r + 1]);
    touches_.swap(sorted_);

    auto byteOf = [](float sum) { return static_cast<std::uint8_t>(std::min(std::fabs(sum), 1.0f) * 255.0f + 0.5f); };
    const int visible = colEnd - col0_;
    for (std::size_t t = 0; t < touches_.size();) {
        const int r = touches_[t].row;
        float* row = &cells_[static_cast<std::size_t>(r) * stride_];
        spans_.clear();
        // Spans in cell columns; neighbours of equal coverage merge.
        auto emit = [this](int from, int to, std::uint8_t coverage) {
            if (coverage == 0) return;
            if (!spans_.empty() && spans_.back().x1 == from && spans_.back().coverage == coverage)
                spans_.back().x1 = to;
            else
                spans_.push_back({from, to, coverage});
        };
        float sum = 0;
        int next = touches_[t].first;  // first cell not yet summed
        for (; t < touches_.size() && touches_[t].row == r; ++t) {
            const int first = std::max(touches_[t].first, next), last = touches_[t].last;
            if (first > last) continue;
            if (first > next) emit(next, first, byteOf(sum));  // untouched cells: the coverage holds
            for (int i = first; i <= last; ++i) {
                sum += row[i];
                row[i] = 0;  // leave the cells zero for the next fill
                emit(i, i + 1, byteOf(sum));
            }
            next = last + 1;
        }
        // To output columns, dropping what lies past the right edge.
        std::size_t kept = 0;
        for (CoverageSpan& span : spans_) {
            if (span.x0 >= visible) break;
            span.x1 = std::min(span.x1, visible);
            span.x0 += col0_;
            span.x1 += col0_;
            ++kept;
        }
        spans_.resize(kept);
        if (!spans_.empty()) renderer.fillSpans(row0_ + r, spans_.data(), static_cast<int>(spans_.size()), color);
    }
}

} // namespace engine

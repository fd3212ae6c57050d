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

// Only the part of an edge inside the output's rows is kept. Left of x = 0 an edge still adds
// its whole height to every visible pixel on its right, so that part becomes its shadow on
// x = 0; right of x = width it changes no visible pixel but still closes the row's running sum,
// so it becomes its shadow on x = width. Cutting at the crossings keeps each slope, where moving
// the vertices onto the border would turn it.
void PolygonRaster::clipEdge(Vector2 a, Vector2 b, float width, float height) {
    if (a.y == b.y) return;
    if (a.x >= 0 && b.x >= 0 && a.x <= width && b.x <= width && a.y >= 0 && b.y >= 0 && a.y <= height &&
        b.y <= height) {  // most edges: wholly inside
        clipped_.push_back(a);
        clipped_.push_back(b);
        return;
    }
    if ((a.y <= 0 && b.y <= 0) || (a.y >= height && b.y >= height)) return;
    auto at = [&](double t) {  // in double: the ends may lie far off screen
        return Vector2{static_cast<float>(a.x + (static_cast<double>(b.x) - a.x) * t),
                       static_cast<float>(a.y + (static_cast<double>(b.y) - a.y) * t)};
    };
    // The part inside 0 ≤ y ≤ height, cut exactly at the row limits.
    double t0 = 0, t1 = 1;
    const double dy = static_cast<double>(b.y) - a.y;
    for (const double limit : {0.0, static_cast<double>(height)}) {
        const double t = (limit - a.y) / dy;
        if (t <= 0 || t >= 1) continue;
        if ((dy > 0) == (limit == 0.0)) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 >= t1) return;
    Vector2 p = t0 > 0 ? at(t0) : a, q = t1 < 1 ? at(t1) : b;
    if (t0 > 0) p.y = std::clamp(p.y, 0.0f, height);
    if (t1 < 1) q.y = std::clamp(q.y, 0.0f, height);
    if (p.x >= 0 && q.x >= 0 && p.x <= width && q.x <= width) {
        clipped_.push_back(p);
        clipped_.push_back(q);
        return;
    }
    // Split where the edge crosses x = 0 and x = width, then keep or shadow each piece.
    double cuts[4] = {0, 0, 0, 1};
    int n = 1;
    const double dx = static_cast<double>(q.x) - p.x;
    for (const double line : {0.0, static_cast<double>(width)}) {
        const double t = dx == 0 ? -1 : (line - p.x) / dx;
        if (t > 0 && t < 1) cuts[n++] = t;
    }
    if (n == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
    cuts[n] = 1;
    auto point = [&](double t) {
        if (t <= 0) return p;
        if (t >= 1) return q;
        return Vector2{static_cast<float>(p.x + dx * t), static_cast<float>(p.y + (static_cast<double>(q.y) - p.y) * t)};
    };
    for (int i = 0; i < n; ++i) {
        Vector2 from = point(cuts[i]), to = point(cuts[i + 1]);
        const double mid = p.x + dx * (cuts[i] + cuts[i + 1]) * 0.5;
        if (mid <= 0) {
            from.x = to.x = 0;
        } else if (mid >= width) {
            from.x = to.x = width;
        } else {
            from.x = std::clamp(from.x, 0.0f, width);
            to.x = std::clamp(to.x, 0.0f, width);
        }
        if (from.y == to.y) continue;
        clipped_.push_back(from);
        clipped_.push_back(to);
    }
}

void PolygonRaster::fill(Renderer& renderer, Color color) {
    if (edges_.empty() || color.a <= 0) return;
    const int width = renderer.width(), height = renderer.height();
    clipped_.clear();
    for (std::size_t e = 0; e + 1 < edges_.size(); e += 2)
        clipEdge(edges_[e], edges_[e + 1], static_cast<float>(width), static_cast<float>(height));
    if (clipped_.empty()) return;
    float top = clipped_.front().y, bottom = top, left = static_cast<float>(width), right = 0;
    for (const Vector2& p : clipped_) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    const int rowBegin = static_cast<int>(std::floor(top));
    const int rowEnd = static_cast<int>(std::ceil(bottom));
    col0_ = static_cast<int>(std::floor(left));
    const int colEnd = std::min(width, static_cast<int>(std::ceil(right)));
    if (rowBegin >= rowEnd || col0_ >= colEnd) return;
    stride_ = colEnd - col0_ + 2;
    // A pixel row's coverage depends only on the edges' pieces inside that row, so a tall shape
    // is converted a band of rows at a time: the cells stay small however large the shape.
    const int bandRows = std::max(1, kBandCells / stride_);
    const std::size_t cells = static_cast<std::size_t>(std::min(bandRows, rowEnd - rowBegin)) * stride_;
    if (cells_.size() < cells) cells_.resize(cells, 0.0f);
    for (row0_ = rowBegin; row0_ < rowEnd; row0_ += bandRows) {
        rows_ = std::min(bandRows, rowEnd - row0_);
        fillBand(renderer, color, colEnd);
    }
}

void PolygonRaster::fillBand(Renderer& renderer, Color color, int colEnd) {
    touches_.clear();
    for (std::size_t e = 0; e + 1 < clipped_.size(); e += 2) accumulate(clipped_[e], clipped_[e + 1]);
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

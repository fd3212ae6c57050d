/*
 * Lays children out in equal cells, left to right and then top to bottom. columnsFor() is the
 * shared rule: size() uses it to report the space the grid wants, and arrange() uses it with the
 * real inner width to place the cells. Row counts follow from the column count by rounding up.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

using Axis = RectTransform::Axis;

int GridLayoutGroup::columnsFor(int count, float innerWidth) const {
    const int n = std::max(count, 1);
    const int fixed = std::max(constraintCount_, 1);
    switch (constraint_) {
    case Constraint::FixedColumnCount: return fixed;
    // Rounds up so that the rows suffice: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
    case Constraint::FixedRowCount: return (n + fixed - 1) / fixed;
    case Constraint::Flexible: break;
    }
    const float step = cellSize_.x + spacing_.x;
    // n cells have only n - 1 gaps, so one gap is added to the width before dividing: 320 wide
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. At least one column is kept
    // however narrow the rect.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((innerWidth + spacing_.x) / step))) : 1;
}

LayoutSize GridLayoutGroup::size(Axis axis) {
    const int n = static_cast<int>(layoutChildren().size());
    int cols;
    // A flexible grid asks for a roughly square width, 3 columns for 7 children, but its height
    // comes from the rect's present width, so the width must be settled before the vertical size
    // is read.
    if (constraint_ == Constraint::Flexible)
        cols = axis == Axis::Horizontal ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(n, 1)))))
                                        : columnsFor(n, rect().size().x - paddingAlong(Axis::Horizontal));
    else
        cols = columnsFor(n, 0);
    const int rows = n > 0 ? (n + cols - 1) / cols : 0;
    auto block = [](int cells, float cell, float gap) { return cells > 0 ? cells * cell + (cells - 1) * gap : 0.0f; };
    LayoutSize s;
    s.preferred = axis == Axis::Horizontal ? block(std::min(cols, std::max(n, 1)), cellSize_.x, spacing_.x)
                                           : block(rows, cellSize_.y, spacing_.y);
    s.preferred += paddingAlong(axis);
    // A flexible grid can fold down to one column.
    s.min = axis == Axis::Horizontal && constraint_ == Constraint::Flexible ? cellSize_.x + paddingAlong(axis) : s.preferred;
    return s;
}

std::uint64_t GridLayoutGroup::settingsKey() const {
    std::uint64_t h = LayoutGroup::settingsKey();
    // Each value is mixed into the running hash, making the key depend on the order of the values
    // as well as on the base class's settings.
    for (float v : {cellSize_.x, cellSize_.y, spacing_.x, spacing_.y, static_cast<float>(constraint_),
                    static_cast<float>(constraintCount_)})
        h = (h ^ static_cast<std::uint64_t>(std::hash<float>{}(v))) * 1099511628211ull;
    return h;
}

void GridLayoutGroup::arrange() {
    std::vector<RectTransform*> children = layoutChildren();
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    const Vector2 own = rect().size();
    const float innerW = own.x - paddingAlong(Axis::Horizontal), innerH = own.y - paddingAlong(Axis::Vertical);
    // Capped at the child count so that alignment works on the cells in use, not on empty columns.
    const int cols = std::min(columnsFor(n, innerW), n);
    const int rows = (n + cols - 1) / cols;
    const float blockW = cols * cellSize_.x + (cols - 1) * spacing_.x;
    const float blockH = rows * cellSize_.y + (rows - 1) * spacing_.y;
    // The alignment factor shares out the space left over: 400 inside with a 210 wide block leaves
    // 190, so a factor of 0.5 shifts the block by 95.
    const float left = padding().left + (innerW - blockW) * alignmentAlong(Axis::Horizontal);
    const float top = padding().top + (innerH - blockH) * alignmentAlong(Axis::Vertical);
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        place(*children[static_cast<std::size_t>(i)], left + col * (cellSize_.x + spacing_.x),
              top + row * (cellSize_.y + spacing_.y), cellSize_);
    }
}

} // namespace engine

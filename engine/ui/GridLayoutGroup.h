#pragma once
// Places children in cells of one size, row by row from the top left: as many columns as fit the
// width (flexible), or a fixed number of columns or rows. The block of cells is spread in the
// rect by `childAlignment`. Its preferred size is that of its cells (a flexible grid asks for a
// square-ish block: ⌈√n⌉ columns).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 size) { layoutInputs::change(cellSize_, size); }
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 gaps) { layoutInputs::change(spacing_, gaps); }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c) { layoutInputs::change(constraint_, c); }
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int n) { layoutInputs::change(constraintCount_, n); }

    LayoutSize size(RectTransform::Axis axis) override;
    void arrange() override;
    std::uint64_t settingsKey() const override;

    /// Columns used for `count` children in an inner width of `innerWidth`.
    int columnsFor(int count, float innerWidth) const;

private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

} // namespace engine

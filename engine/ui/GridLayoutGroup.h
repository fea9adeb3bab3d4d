#pragma once
// Places its active children in a grid of equal cells, in sibling order: each child is sized to
// cellSize, with spacing between cells, inside the padding (children's own LayoutElements are not read).
// Filling starts at startCorner and runs along startAxis: Horizontal fills a row, then the next one;
// Vertical fills a column first. The constraint fixes the number of columns or of rows
// (constraintCount); Flexible fits as many columns and rows as the rectangle has room for.
// childAlignment places the block of cells when it is smaller than the space inside the padding.
//
// The group's own size (read by a ContentSizeFitter or a parent group): the width of the columns and
// the height of the rows it needs. With Flexible that is at least 1 column and ceil(sqrt(n)) of them
// preferred across, and down as many rows as the current width gives; so with Flexible, fit the height
// only (a vertically scrolling grid), or fix the count (a horizontal strip: FixedRowCount 1).

#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/LayoutGroup.h"

#include <glm/vec2.hpp>

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<GridLayoutGroup>& type);

    enum class Corner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : int { Horizontal = 0, Vertical = 1 };
    enum class Constraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    // Canvas units; negative components are taken as 0.
    glm::vec2 cellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size);
    glm::vec2 spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing) { Set(spacing_, spacing); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) { Set(startCorner_, corner); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis) { Set(startAxis_, axis); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { Set(constraint_, constraint); }
    // Columns or rows for the fixed constraints; at least 1.
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count) { Set(constraintCount_, count > 1 ? count : 1); }

  protected:
    void CalculateLayout() override;
    void SetLayout() override;

  private:
    // Columns (x) and rows (y) for n children in a rectangle of that size, before trimming to n.
    glm::ivec2 CellCounts(int n, glm::vec2 size) const;
    // Cells that fit on an axis in that much space (at least 1).
    int Fit(int axis, float space) const;
    // Width (axis 0) or height (axis 1) of that many cells with their spacing, padding included.
    float Extent(int axis, int cells) const;

    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacing_{0.0f};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

CD_ENUM(GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
CD_ENUM(GridLayoutGroup::Axis, Horizontal, Vertical)
CD_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount)

}  // namespace engine

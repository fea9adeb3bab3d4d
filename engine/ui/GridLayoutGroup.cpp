#include "engine/ui/GridLayoutGroup.h"

#include "engine/math/Math.h"
#include "engine/scenedata/ComponentType.h"

#include <glm/glm.hpp>

#include <cmath>

namespace engine {

namespace {

// More cells than any screen shows; keeps the counts clear of integer overflow.
constexpr int kMaxCells = 1 << 20;

// Rounds up, for a of zero or more and positive b: 7 children in 3 columns give (7 + 2) / 3 = 3
// rows.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

void GridLayoutGroup::SetCellSize(glm::vec2 size) {
    Set(cellSize_, glm::max(size, glm::vec2(0.0f)));
}

int GridLayoutGroup::Fit(int axis, float space) const {
    const float step = cellSize_[axis] + spacing_[axis];
    // Cells without any extent would divide by zero below, so the cap stands in for "as many as
    // wanted".
    if (step <= 0.0f) return kMaxCells;
    // The last cell needs no spacing after it; the small slack absorbs float noise in an exact fit.
    const float fit = std::floor((space - Padding(axis) + spacing_[axis] + 0.001f) / step);
    // At least one cell is reported even when the space is too small. With cells of 100, spacing
    // 10 and no padding, a space of 320 gives 330.001 / 110, so 3 cells.
    return fit >= 1.0f ? static_cast<int>(std::fmin(fit, static_cast<float>(kMaxCells))) : 1;
}

float GridLayoutGroup::Extent(int axis, int cells) const {
    const float content =
        cells > 0 ? static_cast<float>(cells) * (cellSize_[axis] + spacing_[axis]) - spacing_[axis] : 0.0f;
    return Padding(axis) + content;
}

glm::ivec2 GridLayoutGroup::CellCounts(int n, glm::vec2 size) const {
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            return {constraintCount_, std::max(1, CeilDiv(n, constraintCount_))};
        case Constraint::FixedRowCount:
            return {std::max(1, CeilDiv(n, constraintCount_)), constraintCount_};
        case Constraint::Flexible:
            break;
    }
    return {Fit(0, size.x), Fit(1, size.y)};
}

void GridLayoutGroup::CalculateLayout() {
    const int n = static_cast<int>(LayoutChildren(false).size());
    int minColumns = 1;
    int preferredColumns = 1;
    int rows = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = constraintCount_;
            rows = CeilDiv(n, constraintCount_);
            break;
        case Constraint::FixedRowCount:
            minColumns = preferredColumns = CeilDiv(n, constraintCount_);
            rows = constraintCount_;
            break;
        case Constraint::Flexible:
            // Aims for a roughly square grid: 10 children prefer 4 columns, the square root 3.16
            // rounded up.
            preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
            // The row count depends on the current width, so the height is right only if the width
            // is settled before this runs.
            rows = CeilDiv(n, Fit(0, OwnSize().x));
            break;
    }
    SetTotals(0, Extent(0, minColumns), Extent(0, preferredColumns), 0.0f);
    SetTotals(1, Extent(1, rows), Extent(1, rows), 0.0f);
}

void GridLayoutGroup::SetLayout() {
    const std::vector<Child> children = LayoutChildren(false);
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const glm::vec2 size = OwnSize();
    const glm::ivec2 counts = CellCounts(n, size);
    // Main: the axis a line of cells runs along; cross: the one lines are stacked on.
    const int main = startAxis_ == Axis::Horizontal ? 0 : 1;
    const int cross = 1 - main;
    const int perLine = counts[main];
    glm::ivec2 used;
    // Limited to the cells really filled, so that alignment moves the visible block: 2 children in
    // a row with room for 5 are aligned as 2 columns.
    used[main] = Clamp(counts[main], 1, n);
    used[cross] = Clamp(counts[cross], 1, CeilDiv(n, perLine));
    const glm::vec2 required = glm::vec2(used) * cellSize_ + glm::vec2(used - 1) * spacing_;
    const glm::vec2 start{StartOffset(0, required.x, size.x), StartOffset(1, required.y, size.y)};
    const int corner = static_cast<int>(startCorner_);
    for (int i = 0; i < n; ++i) {
        glm::ivec2 cell;
        cell[main] = i % perLine;
        cell[cross] = i / perLine;
        // An odd corner value mirrors the columns and a value of 2 or more the rows. With 3
        // columns used, column 0 becomes 2 and column 2 becomes 0.
        if (corner % 2 == 1) cell.x = used.x - 1 - cell.x;  // from the right
        if (corner / 2 == 1) cell.y = used.y - 1 - cell.y;  // from the bottom
        RectTransform& rect = *children[static_cast<std::size_t>(i)].rect;
        for (int axis = 0; axis < 2; ++axis) {
            const float pos =
                start[axis] + (cellSize_[axis] + spacing_[axis]) * static_cast<float>(cell[axis]);
            SetChildAlongAxis(rect, axis, pos, cellSize_[axis]);
        }
    }
}

CD_REGISTER_COMPONENT(GridLayoutGroup, LayoutGroup);

void GridLayoutGroup::Describe(ComponentType<GridLayoutGroup>& type) {
    type.Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize)
        .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing)
        .Property("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::SetStartCorner)
        .Property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::SetStartAxis)
        .Property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::SetConstraint)
        .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::SetConstraintCount);
}

}  // namespace engine

// Grid placement for each constraint, start corner and start axis; alignment of a block that does not
// fill the grid; the sizes a ContentSizeFitter reads (a scrolling level grid, a garage strip).
#include "engine/ui/GridLayoutGroup.h"

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

#include <string>
#include <vector>

namespace engine::test {
namespace {

using Grid = GridLayoutGroup;

class GridLayoutTest : public UiFixture {
  protected:
    // A 320x170 grid at canvas (100, 100) with n children; cells 100x50 with 10 between them, so 3 columns
    // and 3 rows fit.
    Grid& Make(int n) {
        RectTransform& rect = Box("Grid", 100, 100, 320, 170);
        auto& grid = rect.gameObject().AddComponent<Grid>();
        grid.SetCellSize({100, 50});
        grid.SetSpacing({10, 10});
        for (int i = 0; i < n; ++i)
            cells.push_back(&Box("Cell " + std::to_string(i), 0, 0, 10, 10, &rect.gameObject()));
        return grid;
    }
    // The canvas rectangle of the cell in column c, row r counted from the top-left, offset by the block's
    // alignment.
    static Rect CellAt(glm::ivec2 cell, glm::vec2 offset = {0, 0}) {
        return {100 + offset.x + cell.x * 110.0f, 270 - offset.y - 50 - cell.y * 60.0f, 100, 50};
    }
    std::vector<RectTransform*> cells;
};

TEST_F(GridLayoutTest, PlacesCellsByConstraintStartCornerAndStartAxis) {
    struct Case {
        const char* name;
        Grid::Constraint constraint;
        int count;
        Grid::Corner corner;
        Grid::Axis axis;
        std::vector<glm::ivec2> cells;  // (column, row) from the top-left, per child
    };
    using C = Grid::Constraint;
    using K = Grid::Corner;
    using A = Grid::Axis;
    const Case cases[] = {
        {"flexible rows",
         C::Flexible,
         0,
         K::UpperLeft,
         A::Horizontal,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"from the right",
         C::Flexible,
         0,
         K::UpperRight,
         A::Horizontal,
         {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        // Two rows are used, so the first child goes to the lower one.
        {"from the bottom",
         C::Flexible,
         0,
         K::LowerLeft,
         A::Horizontal,
         {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
        {"columns from the lower right",
         C::Flexible,
         0,
         K::LowerRight,
         A::Vertical,
         {{1, 2}, {1, 1}, {1, 0}, {0, 2}, {0, 1}}},
        {"two columns",
         C::FixedColumnCount,
         2,
         K::UpperLeft,
         A::Horizontal,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        {"two columns filled downwards",
         C::FixedColumnCount,
         2,
         K::UpperLeft,
         A::Vertical,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
        {"two rows",
         C::FixedRowCount,
         2,
         K::UpperLeft,
         A::Horizontal,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"two rows filled downwards",
         C::FixedRowCount,
         2,
         K::UpperLeft,
         A::Vertical,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        {"one row from the right",
         C::FixedRowCount,
         1,
         K::UpperRight,
         A::Horizontal,
         {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}},
    };
    Grid& grid = Make(5);
    for (const Case& c : cases) {
        grid.SetConstraint(c.constraint);
        grid.SetConstraintCount(c.count);
        grid.SetStartCorner(c.corner);
        grid.SetStartAxis(c.axis);
        scene.RunFrame();
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(cells[i]->CanvasRect(), CellAt(c.cells[i])) << c.name << ", child " << i;
    }
}

TEST_F(GridLayoutTest, AlignmentAndPaddingPlaceABlockThatDoesNotFill) {
    Grid& grid = Make(5);
    grid.SetConstraint(Grid::Constraint::FixedColumnCount);
    grid.SetChildAlignment(TextAnchor::LowerCenter);
    grid.SetPadding({0, 0, 0, 10});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*cells[0]->parentRect());
    // Two columns are 210 wide in 320: 55 spare each side. Three rows are 170 high, as the grid, so with
    // 10 of bottom padding the block rests on the padding and reaches 10 over the grid's top.
    EXPECT_EQ(cells[0]->CanvasRect(), CellAt({0, 0}, {55, -10}));
    EXPECT_EQ(cells[4]->CanvasRect(), CellAt({0, 2}, {55, -10}));
}

TEST_F(GridLayoutTest, ContentSizeFitterSizesALevelGridAndAGarageStrip) {
    // The level select: 20 levels in 4 columns, the height following the rows.
    Grid& levels = Make(20);
    levels.SetConstraint(Grid::Constraint::FixedColumnCount);
    levels.SetConstraintCount(4);
    levels.SetPadding({10, 10, 20, 20});
    auto& fitter = levels.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scene.RunFrame();
    const Rect r = levels.GetComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(r.width, 20 + 4 * 110 - 10);
    EXPECT_FLOAT_EQ(r.height, 40 + 5 * 60 - 10);
    EXPECT_FLOAT_EQ(cells[19]->CanvasRect().yMin(), 100 + 20) << "the last row sits on the bottom padding";

    // Flexible: the width gives the columns and those the height; a parent row reads the sizes too.
    levels.SetConstraint(Grid::Constraint::Flexible);
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
    levels.GetComponent<RectTransform>()->SetSizeDelta({350, 100});
    scene.RunFrame();
    EXPECT_FLOAT_EQ(levels.GetComponent<RectTransform>()->rect().height, 40 + 7 * 60 - 10)
        << "3 columns, 7 rows";
    EXPECT_FLOAT_EQ(levels.preferredSize(0), 20 + 5 * 110 - 10) << "ceil(sqrt(20)) columns preferred";
    EXPECT_FLOAT_EQ(levels.minSize(0), 20 + 100);

    // The garage: one row of vehicles, as wide as they need.
    RectTransform& strip = Box("Strip", 0, 0, 10, 200);
    auto& row = strip.gameObject().AddComponent<Grid>();
    row.SetConstraint(Grid::Constraint::FixedRowCount);
    row.SetConstraintCount(1);
    row.SetCellSize({300, 200});
    row.SetSpacing({16, 0});
    strip.gameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 6; ++i) Box("Car " + std::to_string(i), 0, 0, 10, 10, &strip.gameObject());
    scene.RunFrame();
    EXPECT_FLOAT_EQ(strip.rect().width, 6 * 316 - 16);
}

}  // namespace
}  // namespace engine::test

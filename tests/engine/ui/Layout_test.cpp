/*
 * Checks the rectangles that layout groups give their children by building small object trees,
 * running a rebuild and comparing the result with hand-computed values. A change to a child
 * reaches its siblings only when a rebuild runs, either inside scene.RunFrame() or at once through
 * LayoutRebuilder::ForceRebuildLayoutImmediate, so positions are read after one of these. Canvas y
 * grows upwards while a vertical group fills from its top edge, so later children have smaller y.
 * Column() sets up the shared vertical case and leaves its items in children for At() to read.
 */
#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

namespace engine::test {
namespace {

class LayoutTest : public UiFixture {
  protected:
    // A 300x500 vertical group at canvas (100, 100), padding 10/10/20/0, spacing 5, three 100x50 children.
    VerticalLayoutGroup& Column() {
        RectTransform& rect = Box("Column", 100, 100, 300, 500);
        auto& group = rect.gameObject().AddComponent<VerticalLayoutGroup>();
        group.SetPadding({10, 10, 20, 0});
        group.SetSpacing(5);
        // With control and force-expand off on both axes the group only moves the children, so
        // they keep their own 100x50. Tests that want sizing switch the flags back on.
        group.SetChildControlWidth(false);
        group.SetChildControlHeight(false);
        group.SetChildForceExpandWidth(false);
        group.SetChildForceExpandHeight(false);
        for (int i = 0; i < 3; ++i)
            children.push_back(&Box("Item " + std::to_string(i), 0, 0, 100, 50, &rect.gameObject()));
        return group;
    }
    Rect At(int i) const { return children[static_cast<std::size_t>(i)]->CanvasRect(); }
    std::vector<RectTransform*> children;
};

// The column's top edge is at 100 + 500 = 600. Item 0 starts 20 below it and is 50 high, so its y
// is 530; each next item is 50 + 5 lower, giving 475 and 420.
TEST_F(LayoutTest, VerticalGroupPlacesChildrenFromTheTopWithPaddingAndSpacing) {
    Column();
    scene.RunFrame();
    EXPECT_EQ(At(0), (Rect{110, 530, 100, 50}));
    EXPECT_EQ(At(1), (Rect{110, 475, 100, 50}));
    EXPECT_EQ(At(2), (Rect{110, 420, 100, 50}));
}

TEST_F(LayoutTest, AlignmentPlacesChildrenThatDoNotFill) {
    Column().SetChildAlignment(TextAnchor::MiddleCenter);
    // Rebuilds the column itself, reached as the parent of its first item, without running a
    // frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*children[0]->parentRect());
    // 180 units of content (padding included) in 500: 160 spare above and below the block.
    EXPECT_EQ(At(0), (Rect{200, 370, 100, 50}));
    // Across, the 280 inner width leaves 180 beside a 100 wide item, so x is 110 + 90 = 200. Down,
    // item 2 sits two steps of 55 below item 0: 370 - 110 = 260.
    EXPECT_EQ(At(2), (Rect{200, 260, 100, 50}));
}

TEST_F(LayoutTest, ControlledSizesComeFromLayoutElementsAndFlexibleSpace) {
    VerticalLayoutGroup& group = Column();
    group.SetChildControlWidth(true);
    group.SetChildForceExpandWidth(true);
    group.SetChildControlHeight(true);
    const float preferred[] = {60, 60, 40};
    for (int i = 0; i < 3; ++i) {
        auto& element = children[static_cast<std::size_t>(i)]->gameObject().AddComponent<LayoutElement>();
        element.SetPreferredHeight(preferred[i]);
        // Only the last item is flexible, so it alone gets the height left over: 500 - 20 padding
        // - 10 spacing - 160 preferred = 310, on top of its own 40.
        if (i == 2) element.SetFlexibleHeight(1);
    }
    scene.RunFrame();
    EXPECT_EQ(At(0), (Rect{110, 520, 280, 60})) << "widths fill the inner width";
    EXPECT_EQ(At(1), (Rect{110, 455, 280, 60}));
    EXPECT_EQ(At(2), (Rect{110, 100, 280, 350})) << "the flexible child takes the spare 310";
    // The preferred size (axis 1 is vertical) counts padding, preferred heights and spacing, but
    // not the spare space handed out: 190 here, although the group is 500 high.
    EXPECT_FLOAT_EQ(group.preferredSize(1), 20 + 60 + 60 + 40 + 2 * 5);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareSpaceAmongForceExpandedChildren) {
    RectTransform& row = Box("Row", 0, 0, 400, 100);
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    RectTransform& a = Box("A", 0, 0, 10, 10, &row.gameObject());
    RectTransform& b = Box("B", 0, 0, 10, 10, &row.gameObject());
    a.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(100);
    b.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(50);
    // Neither this child nor the hidden one may take a share or add a spacing gap; either would
    // change the widths expected below.
    Box("Ignored", 0, 0, 10, 10, &row.gameObject())
        .gameObject()
        .AddComponent<LayoutElement>()
        .SetIgnoreLayout(true);
    Box("Hidden", 0, 0, 10, 10, &row.gameObject()).gameObject().SetActive(false);
    scene.RunFrame();
    // Preferred widths 100 and 50 plus one gap of 10 leave 240 of 400. Each child gets half of
    // that, 120, so A is 220 wide and B is 170 wide, starting at 220 + 10.
    EXPECT_EQ(a.CanvasRect(), (Rect{0, 0, 220, 100}));
    EXPECT_EQ(b.CanvasRect(), (Rect{230, 0, 170, 100}));
}

TEST_F(LayoutTest, RebuildsOncePerFrameAfterAChangeOrAResize) {
    Column();
    scene.RunFrame();
    children[0]->SetSizeDelta({100, 80});
    EXPECT_EQ(At(1), (Rect{110, 475, 100, 50})) << "not before the frame's rebuild";
    scene.RunFrame();
    // Item 0 is now 80 high, so its y is 580 - 80 = 500 and item 1 lands at 500 - 5 - 50 = 445.
    EXPECT_EQ(At(1), (Rect{110, 445, 100, 50}));

    children[1]->gameObject().SetActive(false);
    scene.RunFrame();
    EXPECT_EQ(At(2), (Rect{110, 445, 100, 50})) << "an inactive child leaves the layout";

    // A group stretched over the canvas relays out when the screen changes its size.
    RectTransform& bar = Box("Bar", 0, 0, 0, 100);
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetSizeDelta({0, 100});
    auto& row = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetChildForceExpandHeight(false);
    RectTransform& cell = Box("Cell", 0, 0, 10, 10, &bar.gameObject());
    scene.RunFrame();
    EXPECT_FLOAT_EQ(cell.rect().width, 1920.0f);
    input.SetScreen(2400, 1080, 160);
    scene.RunFrame();
    // At 2400x1080 the canvas scale is sqrt(1.25), about 1.118, so the canvas is about 2147 units
    // wide. The bar follows through its anchors and the cell through the group.
    EXPECT_NEAR(cell.rect().width, 2400.0f / std::sqrt(1.25f), 1e-2f);
}

TEST_F(LayoutTest, NestedGroupsSizeBottomUpAndContentSizeFitterSizesTheGroup) {
    RectTransform& column = Box("Column", 0, 0, 300, 800);
    auto& outer = column.gameObject().AddComponent<VerticalLayoutGroup>();
    outer.SetChildForceExpandHeight(false);
    outer.SetPadding({0, 0, 10, 10});
    auto& fitter = column.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform& row = Box("Row", 0, 0, 10, 10, &column.gameObject());
    row.gameObject().AddComponent<HorizontalLayoutGroup>();
    for (const char* name : {"Left", "Right"})
        Box(name, 0, 0, 10, 10, &row.gameObject())
            .gameObject()
            .AddComponent<LayoutElement>()
            .SetPreferredHeight(70);
    // Heights must be known from the inside out: the labels' 70 gives the row's preferred height,
    // which gives the column's, which the fitter then applies in place of the initial 800.
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_FLOAT_EQ(row.rect().height, 70.0f);
    EXPECT_FLOAT_EQ(row.rect().width, 300.0f);
    EXPECT_FLOAT_EQ(column.rect().height, 90.0f) << "padding 20 + the row's preferred 70";
}

}  // namespace
}  // namespace engine::test

/*
 * Checks how anchors, pivot, offsets, scale and rotation combine into canvas and screen
 * rectangles, and how hit tests and the scale factor follow from them. Child rectangles are placed
 * in a parent whose pivot is its bottom-left corner, so expected values can be worked out from the
 * parent's origin. Canvas coordinates grow upwards and are in units; screen coordinates grow
 * downwards and are in pixels, so converting between them needs both the scale factor and the
 * screen height.
 */
#include "engine/ui/RectTransform.h"

#include "UiFixture.h"

#include <glm/glm.hpp>

namespace engine::test {
namespace {

// Compares with a small tolerance because scaling and rotating in floats need not give exact
// values; the label tells table cases apart in a failure.
void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& label) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << label;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << label;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << label;
}

using RectTransformTest = UiFixture;

// The parent is 400x200 with its bottom-left corner (its pivot) at canvas (100, 100).
TEST_F(RectTransformTest, CanvasRectFollowsAnchorsPivotAndParentScale) {
    struct Case {
        const char* name;
        glm::vec2 parentScale;
        float rotation;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // The expected rectangle starts from the anchor point in the parent. Centred: (100 + 200, 100
    // + 100) minus half of 100x50 gives (250, 175). Scaling by 2 about the parent's corner moves
    // that centre to (500, 300) and doubles the size. Mirroring puts it at x = 100 - 200 = -100,
    // and width stays positive. Rotated by 90 degrees, the bounding box swaps width and height
    // around the same centre.
    const Case cases[] = {
        {"centred",
         {1, 1},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 175, 100, 50}},
        {"stretched with margins",
         {1, 1},
         0,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {110, 110, 380, 180}},
        {"top-right corner", {1, 1}, 0, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {440, 240, 50, 50}},
        {"horizontal band", {1, 1}, 0, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 5}, {0, 40}, {100, 205, 400, 40}},
        {"parent scaled 2",
         {2, 2},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {400, 250, 200, 100}},
        {"parent mirrored",
         {-1, 1},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-150, 175, 100, 50}},
        {"rotated 90",
         {1, 1},
         90,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {275, 150, 50, 100}},
    };
    for (const Case& c : cases) {
        // Each case builds a fresh parent and child, so no scale or rotation carries over from the
        // previous one.
        RectTransform& parent = Box(std::string("Parent ") + c.name, 100, 100, 400, 200);
        parent.SetLocalScale(c.parentScale);
        GameObject& child = scene.CreateObject("Child", &parent.gameObject());
        auto& rect = child.AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetLocalRotation(c.rotation);
        ExpectRectNear(rect.CanvasRect(), c.expected, c.name);
    }
}

TEST_F(RectTransformTest, ScreenRectAndHitsUseTheCanvasScaleAndFlipY) {
    input.SetScreen(3840, 2160, 320.0f);  // scale 2: the canvas stays 1920x1080 units
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    RectTransform& box = Box("Box", 250, 175, 100, 50);
    // The box's top edge is at canvas y 225, or 450 pixels above the bottom of the screen, so the
    // rectangle's y is 2160 - 450 = 1710.
    ExpectRectNear(box.ScreenRect(), {500, 2160 - 225 * 2, 200, 100}, "screen rect");
    // Pixel (600, 1750) is canvas (300, 205), within the box's y range of 175 to 225.
    EXPECT_TRUE(box.ContainsScreenPoint({600, 1750}));
    EXPECT_FALSE(box.ContainsScreenPoint({600, 1700}));  // canvas y 230: above the box
    EXPECT_EQ(canvas.CanvasToScreen(canvas.ScreenToCanvas({123, 456})), glm::vec2(123, 456));
}

TEST_F(RectTransformTest, HitsFollowRotationNotTheBoundingBox) {
    RectTransform& bar = Box("Bar", 0, 0, 200, 20);
    bar.Place({0, 0}, {0.5f, 0.5f}, {500, 500}, {200, 20});
    bar.SetLocalRotation(45.0f);
    // The point is about 85 units from the centre along the bar, inside its half length of 100.
    // The next one is equally far across it, well past the half thickness of 10, though the
    // bounding box reaches about 78 units along each axis.
    EXPECT_TRUE(bar.ContainsScreenPoint(Screen({560, 560})));   // on the diagonal
    EXPECT_FALSE(bar.ContainsScreenPoint(Screen({560, 440})));  // inside the bounding box only
    bar.SetLocalScale({0, 1});
    EXPECT_FALSE(bar.ContainsScreenPoint(Screen({500, 500}))) << "a zero scale has no area";
}

TEST_F(RectTransformTest, ConveniencesKeepTheOtherValuesConsistent) {
    RectTransform& parent = Box("Parent", 100, 100, 400, 200);
    GameObject& child = scene.CreateObject("Child", &parent.gameObject());
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    // With anchors stretched over the 400x200 parent, a size is stored as the difference from it:
    // 300 - 400 and 100 - 200.
    rect.SetSize({300, 100});
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(-100, -100));
    EXPECT_EQ(rect.rect().size(), glm::vec2(300, 100));
    // The local position counts from the parent's pivot at (100, 100), hence canvas (150, 160).
    rect.SetLocalPosition({50, 60});
    EXPECT_EQ(rect.localPosition(), glm::vec2(50, 60));
    EXPECT_EQ(rect.CanvasPosition(), glm::vec2(150, 160));
    EXPECT_EQ(rect.ScreenPosition(), glm::vec2(150, 1080 - 160));
    rect.FillParent();
    ExpectRectNear(rect.CanvasRect(), {100, 100, 400, 200}, "fill parent");
}

// Match blends the width and height ratios as powers, not as a plain average. For 2400x1080 the
// ratios are 1.25 and 1, so 0.5 gives sqrt(1.25), about 1.118, where an average would give 1.125.
// Match 0 uses the width ratio alone and match 1 the height ratio.
TEST(CanvasScaleTest, MatchesWidthAndHeightOnALogScale) {
    struct Case {
        glm::vec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},       {{3840, 2160}, 0.5f, 2.0f},
        {{1280, 720}, 0.5f, 2.0f / 3.0f}, {{2400, 1080}, 0.5f, std::sqrt(1.25f)},
        {{2400, 1080}, 0.0f, 1.25f},      {{2400, 1080}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1920, 1080}, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

}  // namespace
}  // namespace engine::test

// The driving controls laid out on the shipped HUD: which groups each scheme shows, and the mirroring
// and scaling for the hand and size, with the wheel growing about its bottom corner.

#include "engine/ui/RectTransform.h"
#include "tests/game/GameFixture.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <array>

namespace game::testing {
namespace {

using Method = SettingsData::InputMethod;
using Size = SettingsData::InputSize;

// The tests write a method, hand or size into the store's settings, call the HUD's update
// themselves, and read back active flags, scales, pivots and canvas boxes. Object resolves the
// HUD's weak fields for Rect and Scale, Lay applies a hand and size, and WheelCorner and Snapshot
// turn the result into numbers that can be compared across layouts. Each test gets a fresh scene,
// but within a test the HUD keeps its state from case to case. The order of cases therefore
// matters, above all where an unknown value must change nothing.
class ControlLayoutTest : public ::testing::Test {
  protected:
    // The fields are weak handles, so one whose object is unset or destroyed throws here instead
    // of being dereferenced.
    engine::GameObject& Object(const engine::Weak<engine::GameObject>& field) {
        engine::GameObject* object = field.Get();
        if (!object) throw std::runtime_error("the HUD lacks a control");
        return *object;
    }
    engine::RectTransform& Rect(const engine::Weak<engine::GameObject>& field) {
        return *Object(field).GetComponent<engine::RectTransform>();
    }
    glm::vec3 Scale(const engine::Weak<engine::GameObject>& field) {
        return Object(field).transform().localScale();
    }
    // Both settings are written before the single update, which lays out hand and size together.
    void Lay(bool right, Size size) {
        game.store->settings.isInputHandRight = right;
        game.store->settings.inputsSize = size;
        game.hud->UpdateInputHandAndSize();
    }
    // The wheel's bottom corner on the hand's side (pivot x = P), in canvas units.
    glm::vec2 WheelCorner(bool right) {
        engine::RectTransform& rect = Rect(game.hud->steeringWheel);
        const engine::Rect r = rect.rect();
        // The corner is the left edge for the right hand and the right edge for the left one, at
        // the bottom. With a rect from -50 to 50 that is x = -50 or x = 50. The third component is
        // 1 so that the matrix applies its translation as well.
        const glm::vec3 local(r.x + (right ? 0.0f : 1.0f) * r.width, r.y, 1.0f);
        const glm::vec3 canvas = rect.LocalToCanvasMatrix() * local;
        return {canvas.x, canvas.y};
    }
    // Where every control is: scales, pivots and canvas boxes.
    std::vector<float> Snapshot() {
        std::vector<float> values;
        const auto* hud = game.hud;
        // Each control adds nine numbers in this order, so a failing index can be traced: value 20
        // is control 20 / 9 = 2, the arrows, and number 20 % 9 = 2, its z scale.
        for (const auto* field : {&hud->controls, &hud->steeringWheel, &hud->arrows, &hud->gasAndBreakButtons,
                                  &hud->tiltGas, &hud->tiltBreak}) {
            const glm::vec3 s = Scale(*field);
            const engine::RectTransform& rect = Rect(*field);
            const engine::Rect box = rect.CanvasRect();
            values.insert(values.end(), {s.x, s.y, s.z, rect.pivot().x, rect.pivot().y, box.x, box.y, box.width,
                                         box.height});
        }
        return values;
    }

    GameScene game;
};

TEST_F(ControlLayoutTest, EachSchemeShowsItsGroupsAndAnUnknownOneChangesNothing) {
    struct Case {
        int method;
        std::array<bool, 5> shown;  // wheel, arrows, pedals, tilt gas, tilt brake
    };
    // The order is part of the test. 3 and -1 follow the tilt scheme and must keep it, while 7
    // follows the arrows and must keep those, so an unknown method does not fall back to one fixed
    // scheme.
    const Case cases[] = {
        {1, {false, true, true, false, false}},  {0, {true, false, true, false, false}},
        {2, {false, false, false, true, true}},  {3, {false, false, false, true, true}},  // as before
        {-1, {false, false, false, true, true}}, {1, {false, true, true, false, false}},
        {7, {false, true, true, false, false}},
    };
    for (const Case& c : cases) {
        game.store->settings.inputMethod = static_cast<Method>(c.method);
        game.hud->UpdateInputMethod();
        const auto* hud = game.hud;
        const std::array<bool, 5> shown = {
            Object(hud->steeringWheel).activeSelf(), Object(hud->arrows).activeSelf(),
            Object(hud->gasAndBreakButtons).activeSelf(), Object(hud->tiltGas).activeSelf(),
            Object(hud->tiltBreak).activeSelf()};
        EXPECT_EQ(shown, c.shown) << "inputMethod " << c.method;
    }
}

TEST_F(ControlLayoutTest, HandAndSizeMirrorThePanelAndScaleEachGroup) {
    struct Case {
        bool right;
        Size size;
        float d;
    };
    // The unknown size 9 gets factor 1.0, like Medium. It comes right after Large, so a factor
    // left over from the previous case would show as 1.2.
    const Case cases[] = {{true, Size::Small, 0.8f},  {true, Size::Medium, 1.0f}, {true, Size::Large, 1.2f},
                          {false, Size::Small, 0.8f}, {false, Size::Large, 1.2f}, {false, static_cast<Size>(9), 1.0f}};
    // Read before the first layout, because the hand may flip only the panel's x scale and must
    // leave its y scale alone.
    const float panelY = Scale(game.hud->controls).y;
    for (const Case& c : cases) {
        Lay(c.right, c.size);
        // For the left hand the factor is negated on x to cancel the panel's own -1, so the arrows
        // inside it are not drawn backwards.
        const float s = c.right ? c.d : -c.d;
        const float p = c.right ? 0.0f : 1.0f;
        SCOPED_TRACE(::testing::Message() << (c.right ? "right" : "left") << " hand, factor " << c.d);
        EXPECT_EQ(Scale(game.hud->controls), glm::vec3(c.right ? 1.0f : -1.0f, panelY, 0.0f));
        EXPECT_EQ(Scale(game.hud->arrows), glm::vec3(s, c.d, 0.0f));
        EXPECT_EQ(Rect(game.hud->arrows).pivot().x, p);
        // The pedals and tilt buttons keep a positive x scale for both hands.
        for (const auto* field : {&game.hud->gasAndBreakButtons, &game.hud->tiltGas, &game.hud->tiltBreak})
            EXPECT_EQ(Scale(*field), glm::vec3(c.d, c.d, 0.0f));
        EXPECT_EQ(Scale(game.hud->steeringWheel), glm::vec3(s, c.d, 0.0f));
        // The wheel's pivot stays in the middle. Scaling about it moves the corners, so the layout
        // has to shift the wheel to hold one in place, which the next test measures.
        EXPECT_EQ(Rect(game.hud->steeringWheel).pivot(), glm::vec2(0.5f, 0.5f));
    }
}

TEST_F(ControlLayoutTest, TheWheelGrowsAboutItsBottomCornerOnTheHandsSide) {
    for (const bool right : {true, false}) {
        Lay(right, Size::Small);
        const glm::vec2 corner = WheelCorner(right);
        const float smallWidth = Rect(game.hud->steeringWheel).CanvasRect().width;
        // The sizes go up, down and up again against the corner taken at Small, so a shift that
        // adds up from one layout to the next would show. Large comes last for the width check
        // below.
        for (const Size size : {Size::Large, Size::Medium, Size::Small, Size::Large}) {
            Lay(right, size);
            const glm::vec2 now = WheelCorner(right);
            EXPECT_NEAR(now.x, corner.x, 1e-3f) << (right ? "right" : "left");
            EXPECT_NEAR(now.y, corner.y, 1e-3f) << (right ? "right" : "left");
        }
        // From Small to Large the factor goes from 0.8 to 1.2, and 1.2 / 0.8 = 1.5.
        EXPECT_NEAR(Rect(game.hud->steeringWheel).CanvasRect().width, smallWidth * 1.5f, 1e-2f);
    }
}

TEST_F(ControlLayoutTest, MirroringTwiceOrLayingOutTwiceLeavesEveryControlWhereItWas) {
    for (const Size size : {Size::Medium, Size::Large}) {
        Lay(true, size);
        const std::vector<float> start = Snapshot();
        Lay(true, size);
        // Exact equality: laying out the same settings again must not add another shift or flip.
        EXPECT_EQ(Snapshot(), start) << "the same settings again";
        Lay(false, size);
        // Shows that the snapshot notices a change of hand; otherwise the comparisons around it
        // would prove nothing.
        EXPECT_NE(Snapshot(), start);
        const std::vector<float> left = Snapshot();
        Lay(false, size);
        EXPECT_EQ(Snapshot(), left) << "the same settings again, left hand";
        Lay(true, size);
        const std::vector<float> back = Snapshot();
        // The loop below indexes both lists, so their sizes must agree first. It allows a small
        // difference, because going to the other hand and back can round.
        ASSERT_EQ(back.size(), start.size());
        for (std::size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(back[i], start[i], 1e-3f) << "value " << i;
    }
}

TEST_F(ControlLayoutTest, LargeOnTheLeftHandKeepsTheArrowsUnmirroredAtTheirOuterPivot) {
    Lay(false, Size::Large);
    EXPECT_EQ(Scale(game.hud->controls).x, -1.0f);
    // The panel's -1 times the arrows' -1.2 gives 1.2, so on the canvas they are enlarged but not
    // mirrored.
    EXPECT_EQ(Scale(game.hud->arrows), glm::vec3(-1.2f, 1.2f, 0.0f));
    EXPECT_EQ(Rect(game.hud->arrows).pivot().x, 1.0f);
    // Shown on the right of the screen, in the order a player reads them.
    engine::GameObject* left = game.scene.FindByPath("Canvas/Screens/In Game/Controls/Arrows/Left");
    engine::GameObject* right = game.scene.FindByPath("Canvas/Screens/In Game/Controls/Arrows/Right");
    ASSERT_TRUE(left && right);
    // Canvas positions include the scales of the parents, so they tell where the arrows really
    // appear after both flips.
    const float leftX = left->GetComponent<engine::RectTransform>()->CanvasPosition().x;
    const float rightX = right->GetComponent<engine::RectTransform>()->CanvasPosition().x;
    // With only one of the two flips in effect the left arrow would stand to the right of the
    // right one.
    EXPECT_LT(leftX, rightX);
    // The left arrow is the nearer of the two to the middle, so when it is past half the canvas
    // width, both are in the right half.
    EXPECT_GT(leftX, game.ui->GetComponent<engine::RectTransform>()->rect().width / 2.0f);
}

}  // namespace
}  // namespace game::testing

// The scroll view on the virtual clock: dragging from a button, clamped, elastic and free bounds, coasting
// that slows by the deceleration rate (also in a paused game), normalised positions and scrolling to a
// child; RectMask clipping in hit tests; the scroll automation verbs.
#include "engine/ui/ScrollRect.h"

#include "UiFixture.h"
#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiAutomation.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine::test {
namespace {

using nlohmann::json;

// The level select: a 400x300 viewport at canvas (100, 100) showing 20 level buttons of 200x100 in two
// columns (1000 units of content, 700 of them hidden). Level i sits in column i % 2, row i / 2.
class ScrollRectTest : public UiFixture {
  protected:
    ScrollRectTest() {
        RectTransform& view = Panel("Levels", 100, 100, 400, 300);
        view.gameObject().AddComponent<RectMask>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        GameObject& object = scene.CreateObject("Content", &view.gameObject());
        content = &object.AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        content->SetSizeDelta({0, 0});
        auto& grid = object.AddComponent<GridLayoutGroup>();
        grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid.SetCellSize({200, 100});
        object.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 20; ++i) {
            const std::string name = "Level " + std::to_string(i + 1);
            auto& button = Panel(name, 0, 0, 10, 10, &object).gameObject().AddComponent<Button>();
            button.onClick.Subscribe([this, name] { clicks.push_back(name); });
            levels.push_back(button.GetComponent<RectTransform>());
        }
        scroll->SetContent(content);
        scene.RunFrame();
    }
    // A pointer goes down at the canvas point, moves 20 units towards dy (the drag begins there), then dy
    // further in steps of at most step units a frame, and stays down.
    void DragBy(glm::vec2 from, float dy, float step = 1000.0f) {
        const float sign = dy < 0 ? -1.0f : 1.0f;
        Pointer(1, TouchPhase::Began, from);
        glm::vec2 at = from + glm::vec2(0, 20 * sign);
        Pointer(1, TouchPhase::Moved, at);
        for (float left = std::fabs(dy); left > 0; left -= step) {
            at.y += sign * std::min(step, left);
            Pointer(1, TouchPhase::Moved, at);
        }
        last = at;
    }
    void Release() { Pointer(1, TouchPhase::Ended, last); }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) scene.RunFrame();
    }
    float Y() const { return content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> levels;
    std::vector<std::string> clicks;
    glm::vec2 last{0.0f};
};

TEST_F(ScrollRectTest, DraggingFromAButtonScrollsTheListAndTakesTheClickAway) {
    EXPECT_FLOAT_EQ(content->rect().height, 1000.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f) << "a new list shows its top";
    DragBy({200, 350}, 100);  // from Level 1
    EXPECT_FLOAT_EQ(Y(), 100.0f) << "the content follows the pointer from where the drag began";
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f - 100.0f / 700.0f, 1e-5f);
    Release();
    EXPECT_TRUE(clicks.empty()) << "the drag took the press away from the button";
    EXPECT_FALSE(scroll->dragging());
    EXPECT_GT(scroll->velocity().y, 0.0f) << "thrown upwards, it coasts on";

    scroll->SetNormalizedPosition(1, 1.0f);
    Tap(1, {400, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Level 4"})) << "a plain tap still clicks";
}

TEST_F(ScrollRectTest, BoundsClampResistAndSpringBackOrLetGo) {
    struct Case {
        const char* name;
        ScrollRect::MovementType type;
        float drag;     // pointer movement in canvas units (y up), from the viewport's top or bottom edge
        float lo, hi;   // where the content is while held
        float settled;  // and a second after release
    };
    using M = ScrollRect::MovementType;
    const Case cases[] = {
        {"clamped at the top", M::Clamped, -100, 0, 0, 0},
        {"clamped at the end", M::Clamped, 900, 700, 700, 700},
        // Pulled 100 past the top, it gives way to less than half of that.
        {"elastic at the top", M::Elastic, -100, -60, -30, 0},
        {"elastic at the end", M::Elastic, 800, 730, 760, 700},
        {"unrestricted", M::Unrestricted, -100, -100, -100, -100},
    };
    scroll->inertia = false;
    for (const Case& c : cases) {
        scroll->movementType = c.type;
        scroll->SetNormalizedPosition(1, 1.0f);
        DragBy({300, c.drag < 0 ? 390.0f : 110.0f}, c.drag);
        EXPECT_GE(Y(), c.lo - 0.01f) << c.name;
        EXPECT_LE(Y(), c.hi + 0.01f) << c.name;
        Release();
        Run(1.0f);
        EXPECT_NEAR(Y(), c.settled, 0.01f) << c.name;
        EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f)) << c.name;
    }

    // A list shorter than the view rests where its pivot puts it: at the top.
    for (std::size_t i = 2; i < levels.size(); ++i) levels[i]->gameObject().SetActive(false);
    scroll->movementType = M::Elastic;
    scene.RunFrame();
    EXPECT_FLOAT_EQ(content->rect().height, 100.0f);
    DragBy({300, 390}, -100);
    Release();
    Run(1.0f);
    EXPECT_NEAR(Y(), 0.0f, 0.01f);
}

TEST_F(ScrollRectTest, AFlingCoastsOnSlowingByTheDecelerationRateEvenInAPausedGame) {
    scene.time().SetTimeScale(0.0f);  // a pause menu's list still scrolls
    DragBy({200, 120}, 100, 10);      // 10 units a frame: 600 units per second
    Release();
    const float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 400.0f);
    EXPECT_LT(v0, 600.0f);
    const float y0 = Y();
    Run(1.0f);
    EXPECT_NEAR(scroll->velocity().y, v0 * scroll->decelerationRate, v0 * 0.01f)
        << "0.135 of the speed after 1 s";
    EXPECT_GT(Y(), y0 + 0.3f * v0);
    Run(4.0f);
    EXPECT_EQ(scroll->velocity().y, 0.0f) << "it comes to rest";
    const float rest = Y();
    Run(0.5f);
    EXPECT_EQ(Y(), rest);
    // A new drag catches the list.
    scroll->SetVelocity({0, 500});
    DragBy({200, 200}, 0.0f);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, NormalisedPositionAndScrollingToAChild) {
    std::vector<glm::vec2> changes;
    scroll->onValueChanged.Subscribe([&](glm::vec2 n) { changes.push_back(n); });
    scroll->SetNormalizedPosition({0.3f, 0.5f});
    EXPECT_FLOAT_EQ(Y(), 350.0f);
    EXPECT_EQ(content->anchoredPosition().x, 0.0f) << "the horizontal axis does not scroll";
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].y, 0.5f);
    scroll->SetNormalizedPosition(1, 7.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f) << "clamped to 0..1";
    EXPECT_FLOAT_EQ(Y(), 0.0f);

    struct Case {
        int level;
        float margin;
        float y;  // content position afterwards; the view shows content rows y..y + 300 from its top
    };
    const Case cases[] = {
        {8, 0, 100},    // row 300..400, below the view: its bottom meets the view's bottom
        {10, 20, 220},  // row 400..500: its bottom 20 above the view's bottom
        {1, 0, 0},      // above the view: its top meets the view's top
        {20, 0, 700},   // the last row
        {10, 20, 380},  // from below: its top 20 under the view's top
        {9, 0, 380},    // in view already: nothing moves
    };
    for (const Case& c : cases) {
        scroll->ScrollToShow(*levels[static_cast<std::size_t>(c.level - 1)], c.margin);
        EXPECT_FLOAT_EQ(Y(), c.y) << "Level " << c.level;
    }
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->ScrollToShow(*levels[19], 50);
    Run(0.5f);
    EXPECT_FLOAT_EQ(Y(), 700.0f) << "a margin past the end stops at the bounds, no spring-back";
}

TEST_F(ScrollRectTest, MasksHideAndUnclickTheButtonsOutsideThemAndNestedMasksIntersect) {
    // Level 7 (row 3) lies just below the viewport: drawn nowhere, hit nowhere.
    EXPECT_EQ(HitAt({200, 50}), nullptr);
    Tap(1, {200, 50});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(HitAt({200, 150}), &levels[4]->gameObject()) << "Level 5, inside the viewport";
    scroll->GetComponent<RectMask>()->SetEnabled(false);
    EXPECT_EQ(HitAt({200, 50}), &levels[6]->gameObject()) << "unmasked, it is hit again";

    // A dot bigger than both of two overlapping masks shows only where they overlap.
    RectTransform& outer = Box("Outer", 600, 100, 200, 200);
    outer.gameObject().AddComponent<RectMask>();
    RectTransform& inner = Box("Inner", 100, 100, 200, 200, &outer.gameObject());
    auto& innerMask = inner.gameObject().AddComponent<RectMask>();
    GameObject& dot = Panel("Dot", -100, -100, 400, 400, &inner.gameObject()).gameObject();
    EXPECT_EQ(HitAt({750, 250}), &dot) << "inside both";
    EXPECT_EQ(HitAt({650, 150}), nullptr) << "inside the outer mask only";
    EXPECT_EQ(HitAt({850, 350}), nullptr) << "inside the inner mask only";
    innerMask.SetEnabled(false);
    EXPECT_EQ(HitAt({650, 150}), &dot);
}

TEST_F(ScrollRectTest, AutomationScrollsByPathAndReportsPositions) {
    AutomationRegistry registry;
    RegisterUiAutomation(scene, registry);
    json result = registry.Call("scroll", {"Canvas/Levels", nullptr, 0});
    EXPECT_EQ(result["scroll"], "Canvas/Levels");
    EXPECT_FLOAT_EQ(result["y"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(Y(), 700.0f);

    result = registry.Call("scroll_to", {"Canvas/Levels/Content/Level 3", 10});
    EXPECT_FLOAT_EQ(Y(), 90.0f);
    EXPECT_NEAR(result["y"].get<float>(), 1.0f - 90.0f / 700.0f, 1e-5f);
    EXPECT_EQ(registry.Call("tap", {"Canvas/Levels/Content/Level 3"})["covered"], false);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Level 3"}));

    const json scrolls = registry.State()["ui"]["scrolls"];
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0]["path"], "Canvas/Levels");
    EXPECT_EQ(scrolls[0]["vertical"], true);
    EXPECT_EQ(scrolls[0]["content"]["height"], 1000.0);
    EXPECT_EQ(scrolls[0]["view"]["height"], 300.0);

    struct Case {
        const char* verb;
        json args;
        const char* message;
    };
    const Case cases[] = {
        {"scroll", {"Canvas/Levels/Content"}, "scroll(path, x, y): no ScrollRect on 'Canvas/Levels/Content'"},
        {"scroll",
         {"Canvas/Levels", 0, 1.5},
         "argument 3 'y': expected a finite number from 0 to 1, got 1.5"},
        {"scroll",
         {"Canvas/Levels", "top"},
         "argument 2 'x': expected a finite number from 0 to 1, got 'top'"},
        {"scroll_to",
         {"Canvas/Levels"},
         "scroll_to(path[, margin]): no ScrollRect above 'Canvas/Levels' has it in its content"},
        {"scroll_to", {"Canvas/Nowhere"}, "argument 1 'path': no object at path 'Canvas/Nowhere'"},
    };
    for (const Case& c : cases) {
        std::string error = "no error";
        try {
            registry.Call(c.verb, c.args);
        } catch (const AutomationError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << c.verb << ": " << error;
    }
    EXPECT_FLOAT_EQ(Y(), 90.0f) << "a bad call moves nothing";
}

}  // namespace
}  // namespace engine::test

// Costs of the UI model per frame: hit testing and event dispatch on a canvas of 50 elements, layout, a
// level-select grid in a scroll view, and ticking tweens.
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

// 5 panels of 9 buttons each (5 + 45 = 50 elements with an Image), a Text on every third button.
struct FiftyElements {
    Scene scene;
    Input& input = scene.AddSystem<Input>();
    EventSystem& events = scene.AddSystem<EventSystem>();
    int clicks = 0;

    FiftyElements() {
        GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        for (int p = 0; p < 5; ++p) {
            GameObject& panel = scene.CreateObject("Panel " + std::to_string(p), &root);
            panel.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {p * 380.0f, 0}, {360, 1000});
            panel.AddComponent<Image>();
            for (int b = 0; b < 9; ++b) {
                GameObject& button = scene.CreateObject("Button " + std::to_string(b), &panel);
                button.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {10, 10 + b * 110.0f}, {340, 100});
                button.AddComponent<Image>();
                button.AddComponent<Button>().onClick.Subscribe([this] { ++clicks; });
                if (b % 3 == 0) button.AddComponent<Text>("Label").SetRaycastTarget(false);
            }
        }
        scene.Start();
    }
};

// One pointer per frame: pressed in one frame, released in the next (a tap every two frames), with the
// hit test and the press, release and click dispatch. Input and EventSystem only, no other frame work.
void BM_HitTestAndDispatch(benchmark::State& state) {
    FiftyElements ui;
    const glm::vec2 target{1200, 1080 - 500};  // a button in the middle panel
    bool down = false;
    for (auto _ : state) {
        ui.input.QueuePointer(1, down ? TouchPhase::Ended : TouchPhase::Began, target);
        down = !down;
        ui.input.OnFrameStart(ui.scene);
        ui.events.OnFrameStart(ui.scene);
    }
    state.counters["clicks"] = ui.clicks;
}
BENCHMARK(BM_HitTestAndDispatch);

// The same through whole frames: components' Update (tints) and the layout check included.
void BM_FrameWithPointer(benchmark::State& state) {
    FiftyElements ui;
    const glm::vec2 target{1200, 1080 - 500};
    bool down = false;
    for (auto _ : state) {
        ui.input.QueuePointer(1, down ? TouchPhase::Ended : TouchPhase::Began, target);
        down = !down;
        ui.scene.RunFrame();
    }
}
BENCHMARK(BM_FrameWithPointer);

// A single hit test on its own (it gathers the draw lists each call).
void BM_Raycast(benchmark::State& state) {
    FiftyElements ui;
    for (auto _ : state) benchmark::DoNotOptimize(ui.events.Raycast(ui.scene, {1200, 580}));
}
BENCHMARK(BM_Raycast);

struct TwentyRows {
    Scene scene;
    RectTransform* column = nullptr;
    RectTransform* first = nullptr;

    TwentyRows() {
        scene.AddSystem<Input>();
        scene.AddSystem<EventSystem>();
        GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        GameObject& list = scene.CreateObject("List", &root);
        column = &list.AddComponent<RectTransform>();
        column->Place({0, 0}, {0, 0}, {100, 0}, {600, 1080});
        auto& group = list.AddComponent<VerticalLayoutGroup>();
        group.SetPadding({10, 10, 10, 10});
        group.SetSpacing(4);
        group.SetChildForceExpandHeight(false);
        for (int i = 0; i < 20; ++i) {
            GameObject& row = scene.CreateObject("Row " + std::to_string(i), &list);
            auto& rect = row.AddComponent<RectTransform>();
            if (i == 0) first = &rect;
            row.AddComponent<LayoutElement>().SetPreferredHeight(40.0f + static_cast<float>(i % 3));
            row.AddComponent<Image>();
        }
        scene.Start();
    }
};

// An immediate rebuild of a vertical group of 20 children.
void BM_LayoutRebuild20(benchmark::State& state) {
    TwentyRows ui;
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(*ui.column);
}
BENCHMARK(BM_LayoutRebuild20);

// The automatic pass after a child changed: the dirty check plus the rebuild.
void BM_LayoutDirtyRebuild20(benchmark::State& state) {
    TwentyRows ui;
    float width = 100.0f;
    for (auto _ : state) {
        width = width == 100.0f ? 101.0f : 100.0f;
        ui.first->gameObject().GetComponent<LayoutElement>()->SetPreferredHeight(width);
        LayoutRebuilder::RebuildDirty(ui.scene);
    }
}
BENCHMARK(BM_LayoutDirtyRebuild20);

// The automatic pass when nothing changed: what every frame pays.
void BM_LayoutCleanCheck20(benchmark::State& state) {
    TwentyRows ui;
    LayoutRebuilder::RebuildDirty(ui.scene);
    for (auto _ : state) LayoutRebuilder::RebuildDirty(ui.scene);
}
BENCHMARK(BM_LayoutCleanCheck20);

// The level select: 20 level buttons (image, button, number) in a 4-column grid sized by a
// ContentSizeFitter, in a masked, vertically scrolling 1200x600 viewport.
struct LevelSelect {
    Scene scene;
    Input& input = scene.AddSystem<Input>();
    EventSystem& events = scene.AddSystem<EventSystem>();
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;

    LevelSelect() {
        GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        GameObject& view = scene.CreateObject("Levels", &root);
        view.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 600});
        view.AddComponent<Image>();
        view.AddComponent<RectMask>();
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& list = scene.CreateObject("Content", &view);
        content = &list.AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto& grid = list.AddComponent<GridLayoutGroup>();
        grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid.SetConstraintCount(4);
        grid.SetCellSize({260, 260});
        grid.SetSpacing({32, 32});
        grid.SetPadding({16, 16, 16, 16});
        grid.SetChildAlignment(TextAnchor::UpperCenter);
        list.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 20; ++i) {
            GameObject& level = scene.CreateObject("Level " + std::to_string(i + 1), &list);
            level.AddComponent<RectTransform>();
            level.AddComponent<Image>();
            level.AddComponent<Button>();
            level.AddComponent<Text>(std::to_string(i + 1)).SetRaycastTarget(false);
        }
        scroll->SetContent(content);
        scene.Start();
        scene.RunFrame();
    }
};

// An immediate rebuild of the grid and its fitter: the content's size and the 20 cells' places.
void BM_LevelGridLayout20(benchmark::State& state) {
    LevelSelect ui;
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(*ui.content);
}
BENCHMARK(BM_LevelGridLayout20);

// A whole frame of a thrown list coasting: the scroll's update, the layout check and the pointer's hit
// test through the mask (a finger resting on the list).
void BM_LevelGridScrollingFrame(benchmark::State& state) {
    LevelSelect ui;
    ui.input.QueuePointer(2, TouchPhase::Began, {960, 540});
    ui.scene.RunFrame();
    float direction = 1.0f;
    for (auto _ : state) {
        if (ui.scroll->velocity().y == 0.0f) {
            direction = -direction;
            ui.scroll->SetVelocity({0, 2000.0f * direction});
        }
        ui.scene.RunFrame();
    }
}
BENCHMARK(BM_LevelGridScrollingFrame);

// 1,000 endless ping-pong tweens on 1,000 UI objects, a third each moving, scaling and fading, advanced
// by one frame: the tween core plus the RectTransform, Transform and CanvasGroup writes.
void BM_Tick1000Tweens(benchmark::State& state) {
    Scene scene;
    auto& system = scene.AddSystem<TweenSystem>();
    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    scene.Start();
    const TweenSettings forever{.ease = Ease::OutBack, .loops = -1, .loopType = LoopType::PingPong};
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = scene.CreateObject("Item " + std::to_string(i), &root);
        auto& rect = o.AddComponent<RectTransform>();
        auto& group = o.AddComponent<CanvasGroup>();
        const float duration = 0.5f + static_cast<float>(i % 7) * 0.1f;
        if (i % 3 == 0) Tweens::Move(&rect, {0, 100}, duration, forever);
        if (i % 3 == 1) Tweens::Scale(&rect, {0.96f, 0.96f}, duration, forever);
        if (i % 3 == 2) Tweens::Fade(&group, 0.0f, duration, forever);
    }
    for (auto _ : state) system.Advance(1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(system.size());
}
BENCHMARK(BM_Tick1000Tweens);

}  // namespace

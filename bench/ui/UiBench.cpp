// Costs of the UI model per frame: hit testing and event dispatch on a canvas of 50 elements, and layout.
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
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

}  // namespace

// Toggles, toggle groups and sliders driven through real pointer events.
#include "UiFixture.h"
#include "engine/scenedata/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/scenedata/TypeTableFixture.h"

#include <gmock/gmock.h>
#include <cmath>
#include <vector>

namespace engine::test {
namespace {

// Builds toggles with a checkmark child and logs their change events as text in changes, so the
// tests can check both which events were raised and in what order.
class ToggleTest : public UiFixture {
  protected:
    Toggle& MakeToggle(const std::string& name, float x, ToggleGroup* group, bool on = false) {
        GameObject& o = Panel(name, x, 0, 100, 100).gameObject();
        // The starting state is set silently and the listener is attached last, so nothing done
        // during setup ends up in changes. The lambda copies name because it runs long after this
        // call has returned.
        auto& toggle = o.AddComponent<Toggle>();
        GameObject& check = Panel(name + " check", 25, 25, 50, 50, &o).gameObject();
        toggle.SetGraphic(check.GetComponent<Image>());
        toggle.SetIsOnWithoutNotify(on);
        toggle.SetGroup(group);
        toggle.onValueChanged.Subscribe(
            [this, name](bool v) { changes.push_back(name + (v ? " on" : " off")); });
        return toggle;
    }
    std::vector<std::string> changes;
};

// The tap at (50, 50) is the centre of the 100-unit toggle and also falls on its checkmark, which
// covers 25 to 75, so the click has to reach the toggle through its child.
TEST_F(ToggleTest, AClickFlipsItAndTheCheckmarkFollows) {
    Toggle& toggle = MakeToggle("Sound", 0, nullptr);
    Tap(1, {50, 50});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(toggle.graphic()->enabled());
    Tap(1, {50, 50});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(toggle.graphic()->enabled());
    // This changes the state without raising the event, so changes still holds just the two taps.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"Sound on", "Sound off"}));
}

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
    auto& group = scene.CreateObject("Group").AddComponent<ToggleGroup>();
    Toggle& wheel = MakeToggle("Wheel", 0, &group, true);
    Toggle& arrows = MakeToggle("Arrows", 200, &group);
    Toggle& tilt = MakeToggle("Tilt", 400, &group);
    scene.RunFrame();

    // x 250 is the middle of Arrows, which spans 200 to 300.
    Tap(1, {250, 50});
    EXPECT_TRUE(arrows.isOn());
    EXPECT_FALSE(wheel.isOn());
    EXPECT_FALSE(tilt.isOn());
    // The toggle being replaced reports off before the new one reports on, so a listener on the
    // group's toggles does not hear of two being on at once.
    EXPECT_EQ(changes, (std::vector<std::string>{"Wheel off", "Arrows on"}));

    changes.clear();
    Tap(1, {250, 50});
    EXPECT_TRUE(arrows.isOn()) << "the last one on cannot be switched off";
    EXPECT_TRUE(changes.empty());

    // With switching off allowed, the same tap that was refused above now leaves the group with
    // none on.
    group.SetAllowSwitchOff(true);
    Tap(1, {250, 50});
    EXPECT_FALSE(arrows.isOn());
    EXPECT_FALSE(group.AnyTogglesOn());

    // Allowing none on does not allow two: turning Wheel on switches Tilt off even though both are
    // set without notifying.
    tilt.SetIsOnWithoutNotify(true);
    wheel.SetIsOnWithoutNotify(true);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&wheel}));
}

// Neither toggle is set on before Start, so the group has to choose one itself. It needs no images
// or pointer events, hence the bare scene of its own.
TEST_F(ToggleTest, AGroupTurnsItsFirstToggleOnWhenNoneIsAtStart) {
    Scene fresh;
    GameObject& a = fresh.CreateObject("A");
    GameObject& b = fresh.CreateObject("B");
    auto& group = fresh.CreateObject("Group").AddComponent<ToggleGroup>();
    auto& first = a.AddComponent<Toggle>();
    auto& second = b.AddComponent<Toggle>();
    first.SetGroup(&group);
    second.SetGroup(&group);
    fresh.Start();
    EXPECT_TRUE(first.isOn());
    EXPECT_FALSE(second.isOn());
}

class SliderTest : public UiFixture {
  protected:
    // A 400-unit track from canvas x 100 to 500 with a 20-unit handle and a fill.
    void SetUp() override {
        GameObject& root = Panel("Slider", 100, 100, 400, 40).gameObject();
        slider = &root.AddComponent<Slider>();
        RectTransform& fillArea = Box("Fill Area", 0, 0, 400, 40, &root);
        GameObject& fill = scene.CreateObject("Fill", &fillArea.gameObject());
        // With no size of its own the fill takes its extent from its anchors alone, and those are
        // what the slider moves.
        fill.AddComponent<RectTransform>().SetSizeDelta({0, 0});
        RectTransform& handleArea = Box("Handle Area", 0, 0, 400, 40, &root);
        GameObject& handle = scene.CreateObject("Handle", &handleArea.gameObject());
        // Adding the Image also gives the object a RectTransform, which the next line fetches
        // without adding one.
        handle.AddComponent<Image>();
        handle.GetComponent<RectTransform>()->SetSizeDelta({20, 0});
        slider->SetFillRect(fill.GetComponent<RectTransform>());
        slider->SetHandleRect(handle.GetComponent<RectTransform>());
        // Subscribed after the rects are assigned, so values holds only what a test causes.
        slider->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressingTheTrackJumpsAndDraggingFollowsThePointer) {
    // The track starts at x 100 and is 400 long, so x 200 gives (200 - 100) / 400 = 0.25 and x 400
    // gives 0.75. x 900 would give 2 and is held at 1.
    Pointer(1, TouchPhase::Began, {200, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    Pointer(1, TouchPhase::Moved, {400, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    Pointer(1, TouchPhase::Moved, {900, 120});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "clamped at the end of the track";
    Pointer(1, TouchPhase::Ended, {900, 120});
    // The release at x 900 adds no fourth entry, since the value is already 1.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_EQ(slider->fillRect()->anchorMax(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(slider->handleRect()->anchorMin().x, 1.0f);
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotJump) {
    slider->SetValue(0.5f);  // handle centred on canvas x 300
    values.clear();
    // The handle covers 290 to 310, so this press lands on it, 5 right of its centre. That offset
    // is kept during the drag: the pointer at 345 puts the centre at 340, and (340 - 100) / 400 =
    // 0.6. Without it the press alone would move the value to 0.5125.
    Pointer(1, TouchPhase::Began, {305, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    Pointer(1, TouchPhase::Moved, {345, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
}

TEST_F(SliderTest, WholeNumbersRoundAndSettingOnlyNotifiesChanges) {
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    // Changing the range or the rounding may itself alter the value, so the log is emptied before
    // the part being checked.
    values.clear();
    // A third of the way along, 0.33 of a range of 10 is 3.3, which rounds to 3. The 3.2 set next
    // also rounds to 3 and therefore raises nothing.
    Pointer(1, TouchPhase::Began, {100 + 400 * 0.33f, 120});
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetValue(3.2f);
    slider->SetValue(2.5f);  // halves go to the even neighbour
    slider->SetValueWithoutNotify(7.0f);
    // Held at the minimum, 0, and reported, because the silent 7 did change the value in between.
    slider->SetValue(-4.0f);
    slider->SetValue(std::nanf(""));
    slider->SetValue(INFINITY);
    EXPECT_EQ(values, (std::vector<float>{3.0f, 2.0f, 0.0f})) << "NaN and infinity are ignored";
    // Still 0, so infinity was dropped and not clamped to the maximum, which would read 1 here.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
}

}  // namespace
}  // namespace engine::test

// The controls in scene data: references behind their setters reach them, and bindings chain their
// events into operations.
namespace engine::test {
namespace {

using ControlsDataTest = TypeTableFixture;

TEST_F(ControlsDataTest, ReferencesReachTheControlsAndBindingsChainTheirEvents) {
    // Switch and Volume name targets that come later in the list, so references can be resolved
    // only once the whole template exists. The group needs allowSwitchOff: otherwise Start would
    // turn its only toggle on, and the later SetIsOn(true) would change nothing and raise no
    // event.
    const auto tops = Load(R"({"name": "Panel", "components": {"RectTransform": {}}, "children": [
        {"name": "Group", "components": {"ToggleGroup": {"allowSwitchOff": true}}},
        {"name": "Switch", "components": {"Image": {}, "Toggle": {
            "group": "Group", "graphic": "Switch/Check",
            "onValueChanged": {"call": "Selectable.SetInteractable", "target": "Other"}}},
         "children": [{"name": "Check", "components": {"Image": {}}}]},
        {"name": "Face", "components": {"Image": {}}},
        {"name": "Go", "components": {"Image": {}, "Button": {
            "targetGraphic": "Face", "onClick": {"call": "Toggle.SetIsOn", "args": [true], "target": "Switch"}}}},
        {"name": "Other", "components": {"Image": {}, "Button": {"interactable": false}}},
        {"name": "Volume", "components": {"Slider": {
            "fillRect": "Volume/Fill", "handleRect": "Volume/Handle",
            "onValueChanged": {"call": "Image.SetFillAmount", "target": "Meter"}}},
         "children": [{"name": "Fill", "components": {"RectTransform": {}}},
                      {"name": "Handle", "components": {"RectTransform": {}}}]},
        {"name": "Meter", "components": {"Image": {"type": "Filled"}}}
    ]})");
    scene.Start();
    // The template's references are relative to its root object, while a scene path begins with
    // that root's name.
    const auto find = [&](const char* path) { return scene.FindByPath(std::string("Panel/") + path); };
    auto& toggle = *find("Switch")->GetComponent<Toggle>();
    EXPECT_EQ(toggle.group(), find("Group")->GetComponent<ToggleGroup>());
    EXPECT_EQ(toggle.graphic(), find("Switch/Check")->GetComponent<Image>());
    EXPECT_EQ(find("Go")->GetComponent<Button>()->targetGraphic(), find("Face")->GetComponent<Image>());
    auto& slider = *find("Volume")->GetComponent<Slider>();
    EXPECT_EQ(slider.fillRect(), find("Volume/Fill")->GetComponent<RectTransform>());
    EXPECT_EQ(slider.handleRect(), find("Volume/Handle")->GetComponent<RectTransform>());
    // Inspecting writes the full scene path, not the shorter text the template gave.
    EXPECT_EQ(Inspect(toggle, "graphic"), "Panel/Switch/Check");

    // One click runs the whole chain: onClick calls SetIsOn with the fixed argument true, the
    // toggle's onValueChanged then passes its own new value to SetInteractable, and Other goes
    // from disabled to enabled.
    find("Go")->GetComponent<Button>()->onClick.Raise();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(find("Switch/Check")->GetComponent<Image>()->enabled()) << "the checkmark shows the state";
    EXPECT_TRUE(find("Other")->GetComponent<Button>()->interactable())
        << "the toggle's state is the argument";
    // The binding has no args, so the slider's value is handed on as the fill amount.
    slider.SetValue(0.25f);
    EXPECT_EQ(find("Meter")->GetComponent<Image>()->fillAmount(), 0.25f);
}

// Covers three failures: a path that leads nowhere, an object lacking the needed component, and an
// unknown enum name. ErrorOf returns an empty string when the load succeeds, so a reference
// wrongly accepted fails the match too.
TEST_F(ControlsDataTest, ABadReferenceNamesTheField) {
    EXPECT_THAT(ErrorOf(R"({"name": "A", "components": {"Toggle": {"graphic": "Nope"}}})"),
                ::testing::HasSubstr("Test/Case.json: A: Toggle.graphic: no object at path 'Nope'"));
    EXPECT_THAT(
        ErrorOf(R"({"name": "A", "components": {"Slider": {"fillRect": "B"}}, "children": [{"name": "B"}]})"),
        ::testing::HasSubstr("Slider.fillRect: 'A/B' has no RectTransform"));
    EXPECT_THAT(ErrorOf(R"({"name": "A", "components": {"Text": {"alignment": "Middle"}}})"),
                ::testing::HasSubstr("Text.alignment: unknown name 'Middle' (one of UpperLeft"));
}

}  // namespace
}  // namespace engine::test

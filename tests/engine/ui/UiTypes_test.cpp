// The UI classes in scene data: every main field a template gives reads back, references behind the
// controls' setters reach them, bindings chain the controls' events into operations, and colours may be
// named from the palette.
#include "engine/ui/UiTypes.h"
#include "engine/io/RecordError.h"
#include "engine/scenedata/Palette.h"
#include "engine/scenedata/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/scenedata/TypeTableFixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <optional>

namespace engine::test {
namespace {

class UiTypesTest : public TypeTableFixture {
  protected:
    // The registry is global, but gtest builds a new fixture for each test, so the same "ui"
    // module is registered again before every test that uses this class.
    UiTypesTest() { TypeRegistry::Global().RegisterModule("ui", RegisterUiTypes); }
};

TEST_F(UiTypesTest, EveryMainFieldReadsBack) {
    // The list is kept by hand: a field left out of it is not checked here, so a new field needs
    // its own entry. Values that depend on each other are chosen to agree. The slider's 4 is whole
    // and lies within 1 to 10, so neither the range nor wholeNumbers has a reason to change it
    // before it is read back.
    ExpectFieldsReadBack({
        {"RectTransform", R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                              "anchoredPosition": [10, -20.5], "sizeDelta": [300, 40]})"},
        {"Canvas", R"({"referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "sortOrder": 3})"},
        {"CanvasGroup", R"({"alpha": 0.5, "interactable": false, "blocksRaycasts": false})"},
        {"Image", R"({"color": [1, 0, 0, 0.5], "raycastTarget": false, "sprite": "star", "type": "Filled",
                      "fillMethod": "Radial360", "fillAmount": 0.25, "preserveAspect": true, "cornerRadius": 8})"},
        {"Text",
         R"({"text": "<b>Hi</b>", "fontSize": 30, "fontStyle": "BoldAndItalic", "alignment": "LowerRight",
                     "wrapping": false, "bestFit": true, "bestFitMinSize": 12, "bestFitMaxSize": 48,
                     "richText": false, "lineSpacing": 1.5})"},
        {"Button", R"({"interactable": false, "colors": {"normalColor": [1, 1, 1, 1],
                       "highlightedColor": [0.9, 0.9, 0.9, 1], "pressedColor": [0.5, 0.5, 0.5, 1],
                       "disabledColor": [0.2, 0.2, 0.2, 0.5], "colorMultiplier": 2}})"},
        {"Toggle", R"({"isOn": true})"},
        {"ToggleGroup", R"({"allowSwitchOff": true})"},
        {"Slider", R"({"minValue": 1, "maxValue": 10, "wholeNumbers": true, "direction": "TopToBottom",
                       "value": 4})"},
        {"LayoutElement", R"({"ignoreLayout": true, "minWidth": 10, "minHeight": 20, "preferredWidth": 100,
                              "preferredHeight": 50, "flexibleWidth": 1, "flexibleHeight": 2})"},
        {"HorizontalLayoutGroup", R"({"padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}, "spacing": 5,
                                      "childAlignment": "MiddleCenter", "childControlWidth": false,
                                      "childControlHeight": false, "childForceExpandWidth": false,
                                      "childForceExpandHeight": false})"},
        {"VerticalLayoutGroup", R"({"spacing": 8, "childAlignment": "LowerLeft"})"},
        {"ContentSizeFitter", R"({"horizontalFit": "PreferredSize", "verticalFit": "MinSize"})"},
    });
}

TEST_F(UiTypesTest, ReferencesReachTheControlsAndBindingsChainTheirEvents) {
    // Paths start at the children of the template's top object, not at the object holding the
    // reference: Switch reaches its own child as "Switch/Check". References may also point
    // forward, as Switch targets Other, which comes later in the list. Other starts with
    // interactable false so that a later true can only come from the bindings.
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
    const auto find = [&](const char* path) { return scene.FindByPath(std::string("Panel/") + path); };
    auto& toggle = *find("Switch")->GetComponent<Toggle>();
    EXPECT_EQ(toggle.group(), find("Group")->GetComponent<ToggleGroup>());
    EXPECT_EQ(toggle.graphic(), find("Switch/Check")->GetComponent<Image>());
    EXPECT_EQ(find("Go")->GetComponent<Button>()->targetGraphic(), find("Face")->GetComponent<Image>());
    auto& slider = *find("Volume")->GetComponent<Slider>();
    EXPECT_EQ(slider.fillRect(), find("Volume/Fill")->GetComponent<RectTransform>());
    EXPECT_EQ(slider.handleRect(), find("Volume/Handle")->GetComponent<RectTransform>());
    // Reading the reference back as text gives the path from the scene root, "Panel/Switch/Check",
    // although the template wrote "Switch/Check".
    EXPECT_EQ(Inspect(toggle, "graphic"), "Panel/Switch/Check");

    // One raise runs two bindings. Go's onClick calls SetIsOn on Switch with the fixed argument
    // true, and the toggle's change then calls SetInteractable on Other. That second call is bound
    // through the name Selectable, yet it acts on Other's Button. Raising the event directly needs
    // no canvas or pointer.
    find("Go")->GetComponent<Button>()->onClick.Raise();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(find("Switch/Check")->GetComponent<Image>()->enabled()) << "the checkmark shows the state";
    // The toggle's binding has no "args", so the true that arrives here is the value its event
    // carried.
    EXPECT_TRUE(find("Other")->GetComponent<Button>()->interactable())
        << "the toggle's state is the argument";
    // Here too the binding passes on the event's own value. 0.25 is exact in binary, so the fill
    // amount can be compared without a tolerance.
    slider.SetValue(0.25f);
    EXPECT_EQ(find("Meter")->GetComponent<Image>()->fillAmount(), 0.25f);
}

TEST_F(UiTypesTest, ABadReferenceNamesTheField) {
    // The full prefix is checked once: template file, object, then component and field, followed
    // by the path as it was written.
    EXPECT_THAT(ErrorOf(R"({"name": "A", "components": {"Toggle": {"graphic": "Nope"}}})"),
                ::testing::HasSubstr("Test/Case.json: A: Toggle.graphic: no object at path 'Nope'"));
    // The object exists but lacks the component the field needs. The message gives the resolved
    // path 'A/B', though the template says only "B".
    EXPECT_THAT(
        ErrorOf(R"({"name": "A", "components": {"Slider": {"fillRect": "B"}}, "children": [{"name": "B"}]})"),
        ::testing::HasSubstr("Slider.fillRect: 'A/B' has no RectTransform"));
    // The expected text stops after the first accepted name, so names added further down the list
    // do not break this test.
    EXPECT_THAT(ErrorOf(R"({"name": "A", "components": {"Text": {"alignment": "Middle"}}})"),
                ::testing::HasSubstr("Text.alignment: unknown name 'Middle' (one of UpperLeft"));
}

TEST_F(UiTypesTest, ColoursNamedFromThePaletteAreItsColoursAndAnUnknownNameListsThem) {
    // The palette is written before Load because the templates below refer to its colours by name.
    Write("palette", R"({
      // comments, as in every data file
      "panel": "#1E2430 88%",
      "highlight": "#FFD166"
    })");
    const std::vector<GameObject*> tops = Load(R"([
      {"name": "Card", "components": {"RectTransform": {}, "Image": {"color": "panel"}}},
      {"name": "Cash", "components": {"RectTransform": {}, "Text": {"color": "highlight"}}},
      {"name": "Plain", "components": {"RectTransform": {}, "Image": {"color": [0.5, 0.5, 0.5, 1]}}}
    ])");
    ASSERT_EQ(tops.size(), 3u);
    // Each pair of hex digits is divided by 255: 1E is 30, 24 is 36 and 30 is 48, while 88%
    // becomes alpha 0.88. The comparison is exact, so the parser's float arithmetic has to give
    // these same values.
    EXPECT_EQ(tops[0]->GetComponent<Image>()->color(),
              glm::vec4(30.0f / 255, 36.0f / 255, 48.0f / 255, 0.88f));
    // Without a percentage the colour is opaque. D1 is 209 and 66 is 102.
    EXPECT_EQ(tops[1]->GetComponent<Text>()->color(), glm::vec4(1.0f, 209.0f / 255, 102.0f / 255, 1.0f));
    // A colour given as numbers still works while a palette is present.
    EXPECT_EQ(tops[2]->GetComponent<Image>()->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // The names are listed in the order of the file; sorted, highlight would come first.
    EXPECT_THAT(
        ErrorOf(R"({"name": "A", "components": {"Image": {"color": "panle"}}})"),
        ::testing::HasSubstr("Image.color: unknown colour 'panle' (the palette has panel, highlight)"));
}

TEST(Palette, ColoursAreHexWithAnOptionalOpacityInPercent) {
    struct Case {
        const char* text;
        std::optional<glm::vec4> colour;
    };
    // Hex digits may be in either case, and 0% and 100% are both valid. The refused texts each
    // break one rule: no '#', too few digits, a digit that is not hex, more than 100%, no '%', two
    // spaces, and no space before the percentage.
    const Case cases[] = {
        {"#FF0000", glm::vec4(1, 0, 0, 1)},
        {"#00ff80", glm::vec4(0, 1, 128.0f / 255, 1)},
        {"#000000 60%", glm::vec4(0, 0, 0, 0.6f)},
        {"#FFFFFF 0%", glm::vec4(1, 1, 1, 0)},
        {"#FFFFFF 100%", glm::vec4(1, 1, 1, 1)},
        {"FF0000", std::nullopt},
        {"#FF00", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#FF0000 101%", std::nullopt},
        {"#FF0000 60", std::nullopt},
        {"#FF0000  60%", std::nullopt},
        {"#FF000060%", std::nullopt},
    };
    // An empty optional equals only another empty one, so a refused text cannot pass for black or
    // for a fully transparent colour.
    for (const Case& c : cases) EXPECT_EQ(Palette::Parse(c.text), c.colour) << c.text;
}

TEST(Palette, ABadEntryNamesTheFileAndTheColourAndNoFileIsAnEmptyPalette) {
    testing::TempDir dir;
    // This has to run before the file is written: a missing file must give a palette without names
    // instead of throwing.
    EXPECT_EQ(Palette::Load(dir.Path() / "palette.json").Names(), "");
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before Load reads it.
    std::ofstream(dir.Path() / "palette.json") << R"({"panel": "#1E2430", "text": "white"})";
    try {
        // One bad entry refuses the whole file, even though "panel" is valid.
        Palette::Load(dir.Path() / "palette.json");
        // Reached only if Load returns. An exception of another type is not caught below and fails
        // the test as well.
        FAIL() << "a bad colour must be refused";
    } catch (const RecordError& error) {
        // The message names the file, the entry's key and the value found, so a mistake can be
        // located from the text alone.
        EXPECT_THAT(error.what(), ::testing::HasSubstr("palette.json: 'text': expected \"#RRGGBB\" or "
                                                       "\"#RRGGBB NN%\", found \"white\""));
    }
}

}  // namespace
}  // namespace engine::test

// Colours in scene data may be named from the palette (assets/palette.json): the palette's format and
// its errors, and UI colours read by name.
#include "engine/io/RecordError.h"
#include "engine/scenedata/Palette.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/io/TempDir.h"
#include "tests/engine/scenedata/TypeTableFixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <optional>

namespace engine::test {
namespace {

using PaletteDataTest = TypeTableFixture;

TEST_F(PaletteDataTest, ColoursNamedFromThePaletteAreItsColoursAndAnUnknownNameListsThem) {
    // The fixture has already constructed the loader, so this works only because the palette is
    // not read before the first load.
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
    // The hex pairs 1E, 24 and 30 are 30, 36 and 48, each divided by 255, and 88% becomes the
    // alpha. highlight below gives no opacity and so gets alpha 1.
    EXPECT_EQ(tops[0]->GetComponent<Image>()->color(),
              glm::vec4(30.0f / 255, 36.0f / 255, 48.0f / 255, 0.88f));
    EXPECT_EQ(tops[1]->GetComponent<Text>()->color(), glm::vec4(1.0f, 209.0f / 255, 102.0f / 255, 1.0f));
    EXPECT_EQ(tops[2]->GetComponent<Image>()->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // The names are listed in the file's order, not alphabetically, which helps whoever mistyped
    // one find the right spelling.
    EXPECT_THAT(
        ErrorOf(R"({"name": "A", "components": {"Image": {"color": "panle"}}})"),
        ::testing::HasSubstr("Image.color: unknown colour 'panle' (the palette has panel, highlight)"));
}

TEST(Palette, ColoursAreHexWithAnOptionalOpacityInPercent) {
    struct Case {
        const char* text;
        std::optional<glm::vec4> colour;
    };
    // Both ends of the opacity range, 0 and 100, are accepted and 101 is not. The hash, six hex
    // digits, exactly one space and the percent sign are required; letter case is not significant.
    // Bad text gives nullopt, and turning that into an error is left to Load.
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
    for (const Case& c : cases) EXPECT_EQ(Palette::Parse(c.text), c.colour) << c.text;
}

TEST(Palette, ABadEntryNamesTheFileAndTheColourAndNoFileIsAnEmptyPalette) {
    testing::TempDir dir;
    // The file does not exist yet, and loading it gives a palette without names instead of an
    // error.
    EXPECT_EQ(Palette::Load(dir.Path() / "palette.json").Names(), "");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(dir.Path() / "palette.json") << R"({"panel": "#1E2430", "text": "white"})";
    try {
        Palette::Load(dir.Path() / "palette.json");
        FAIL() << "a bad colour must be refused";
    } catch (const RecordError& error) {
        // panel is valid, so the message must single out text and quote the value found. Matching
        // starts at the file name, as the temporary folder's path differs between runs.
        EXPECT_THAT(error.what(), ::testing::HasSubstr("palette.json: 'text': expected \"#RRGGBB\" or "
                                                       "\"#RRGGBB NN%\", found \"white\""));
    }
}

}  // namespace
}  // namespace engine::test

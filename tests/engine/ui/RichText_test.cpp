/*
 * Checks how tagged text is split into styled runs, first through ParseRichText on its own and
 * then through a Text component that supplies the base style. A valid tag pair changes the style
 * of the text between its ends and disappears from the output, while a tag that cannot be paired
 * or read stays in the text as typed. A run starts from the base style and overrides only what its
 * enclosing tags name.
 */
#include "engine/ui/RichText.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The defaults are the style of untagged text, so a table row lists only what its tags change.
// Fields are filled in order, so a bold run has to state its colour too.
struct Expected {
    std::string text;
    glm::vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
    int size = 14;
};

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kRed{1, 0, 0, 1};

// Writes out each run's fields, so a failed comparison shows which one differs.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        out += "[" + r.text + (r.bold ? " b" : "") + (r.italic ? " i" : "") + " size " +
               std::to_string(r.size) + " rgba " + std::to_string(r.color.r) + "," +
               std::to_string(r.color.g) + "," + std::to_string(r.color.b) + "," + std::to_string(r.color.a) +
               "]";
    }
    return out;
}

TEST(RichTextTest, ParsesTagsIntoRunsAndShowsBadOnesLiterally) {
    struct Case {
        const char* input;
        std::vector<Expected> runs;
    };
    // Closing a tag restores the enclosing style: after the inner white "b", "c" is red again. In
    // the crossed case the italic pair still matches, so only the bold tags stay as text, and the
    // closing one is itself italic. Hex colours take six digits, or eight with alpha: 80 is 128 of
    // 255.
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain"}}},
        {"a <b>bold</b> c", {{"a "}, {"bold", kWhite, true}, {" c"}}},
        {"<color=red>R</color>", {{"R", kRed}}},
        {"<color=#00FF00>G</color>", {{"G", {0, 1, 0, 1}}}},
        {"<color=#0000ff80>B</color>", {{"B", {0, 0, 1, 128.0f / 255.0f}}}},
        {"<color=\"orange\">O</color>", {{"O", {1, 165.0f / 255.0f, 0, 1}}}},
        {"<size=30>big</size>", {{"big", kWhite, false, false, 30}}},
        {"<b>x<i>y</i></b>", {{"x", kWhite, true}, {"y", kWhite, true, true}}},
        {"<color=red>a<color=#ffffff>b</color>c</color>", {{"a", kRed}, {"b"}, {"c", kRed}}},
        // Malformed: never closed, closed without opening, crossed, unknown, bad values, a lone '<'.
        {"<b>open", {{"<b>open"}}},
        {"close</b>", {{"close</b>"}}},
        {"<b><i>x</b></i>", {{"<b>"}, {"x</b>", kWhite, false, true}}},
        {"<u>under</u>", {{"<u>under</u>"}}},
        {"<color=blurple>x</color>", {{"<color=blurple>x</color>"}}},
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>"}}},
        {"<size=0>x</size>", {{"<size=0>x</size>"}}},
        {"<size=1x>x</size>", {{"<size=1x>x</size>"}}},
        {"1 < 2 <b>and</b> 3 > 2", {{"1 < 2 "}, {"and", kWhite, true}, {" 3 > 2"}}},
        {"<B>upper</B>", {{"<B>upper</B>"}}},
    };
    for (const Case& c : cases) {
        std::vector<TextRun> expected;
        for (const Expected& e : c.runs)
            expected.push_back(TextRun{e.text, e.color, e.bold, e.italic, e.size});
        const std::vector<TextRun> actual = ParseRichText(c.input);
        EXPECT_EQ(actual, expected) << "input: " << c.input << "\n  got: " << Describe(actual);
    }
}

TEST(RichTextTest, TextComponentStylesRunsAndStripsTags) {
    Text text;
    text.SetText("Cash: <color=yellow>1,000</color>");
    text.SetFontSize(20);
    text.SetFontStyle(Text::FontStyle::Italic);
    text.SetColor({0, 0, 0, 0.5f});
    // Stops the test here if the split is wrong, since the lines below index both runs.
    ASSERT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.runs()[0].color, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_TRUE(text.runs()[0].italic);
    EXPECT_EQ(text.runs()[1].size, 20);
    // The colour tag replaces the whole base colour, alpha included, so this run is opaque
    // although the base alpha is 0.5. The size still comes from the component.
    EXPECT_EQ(text.runs()[1].color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(text.PlainText(), "Cash: 1,000");
    // Turning rich text off re-reads the same source string as one plain run.
    text.SetRichText(false);
    EXPECT_EQ(text.PlainText(), "Cash: <color=yellow>1,000</color>");
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(StripRichText("<b>Gem</b> Collected!"), "Gem Collected!");
}

}  // namespace
}  // namespace engine

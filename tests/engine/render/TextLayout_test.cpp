/*
 * Runs markup through ParseRichText and LayoutText and checks the glyph rectangles, line count,
 * extent and chosen font size that come back. The fixture's Layout helper does both steps against
 * one shared FontLibrary, so most tests differ only in text, box and anchor. The last two tests
 * stand apart from the fixture: one builds a library on a folder that does not exist, the other
 * feeds raw bytes to the UTF-8 decoder.
 */
#include "engine/render/TextLayout.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

struct TextLayoutFixture : ::testing::Test {
    // The static local is built on first use and lives until the process ends, so the fixture's
    // tests share one library.
    static FontLibrary& Fonts() {
        static FontLibrary fonts;  // DejaVu from fonts-dejavu-core
        return fonts;
    }
    // The size goes into both the run style and baseSize, so the two agree.
    TextLayoutResult Layout(const std::string& text, glm::vec2 box, TextAnchor anchor = TextAnchor::UpperLeft,
                            bool wrap = true, int size = 20) {
        TextStyle style;
        style.size = size;
        TextLayoutParams p;
        p.box = box;
        p.alignment = anchor;
        p.wrap = wrap;
        p.baseSize = size;
        return LayoutText(ParseRichText(text, style), p, Fonts());
    }
    // Right edge of the rightmost glyph, or 0 when the layout has none.
    static float MaxX(const TextLayoutResult& r) {
        float x = 0.0f;
        for (const auto& g : r.glyphs) x = std::max(x, g.max.x);
        return x;
    }
};

TEST_F(TextLayoutFixture, WrapsAtWordsWithinTheBox) {
    const std::string text = "Drive through every checkpoint and stop in the finish zone";
    const auto one = Layout(text, {2000, 200}, TextAnchor::UpperLeft, true);
    const auto wrapped = Layout(text, {180, 400});
    const auto overflow = Layout(text, {180, 400}, TextAnchor::UpperLeft, false);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_GT(wrapped.lineCount, 2);
    // One pixel of slack over the 180 box.
    EXPECT_LE(MaxX(wrapped), 181.0f);
    EXPECT_EQ(overflow.lineCount, 1);
    EXPECT_GT(MaxX(overflow), 180.0f);
    // Every visible character is drawn once, whatever the wrapping (spaces draw nothing).
    const auto visible =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }));
    EXPECT_EQ(wrapped.glyphs.size(), visible);
    // Three newlines make four lines: the empty one between "b" and "c" counts too.
    EXPECT_EQ(Layout("a\nb\n\nc", {500, 500}).lineCount, 4);
    // A word longer than the box breaks between characters instead of running out of it.
    EXPECT_LE(MaxX(Layout("Supercalifragilistic", {60, 400})), 61.0f);
}

TEST_F(TextLayoutFixture, AlignmentPlacesTheLineInTheBox) {
    const glm::vec2 box(400, 100);
    const auto left = Layout("Play", box, TextAnchor::MiddleLeft);
    const auto centre = Layout("Play", box, TextAnchor::MiddleCenter);
    const auto right = Layout("Play", box, TextAnchor::LowerRight);
    const float width = MaxX(left) - left.glyphs.front().min.x;
    EXPECT_LT(left.glyphs.front().min.x, 3.0f);
    EXPECT_NEAR(MaxX(right), 400.0f, 3.0f);
    // The width comes from the left-aligned copy; left edge plus half of it must land on 400 / 2 =
    // 200.
    EXPECT_NEAR(centre.glyphs.front().min.x + width * 0.5f, 200.0f, 3.0f);
    // Vertically: the middle row centres the line, the lower row ends at the bottom.
    EXPECT_GT(right.glyphs.front().min.y, centre.glyphs.front().min.y);
    // "P" has no descender, so its bottom is the baseline: 20 * 0.24 = 4.8 is kept below it, which
    // puts it near 95.2.
    EXPECT_NEAR(right.glyphs.front().max.y, 100.0f - 20.0f * 0.24f, 3.0f);
}

TEST_F(TextLayoutFixture, RichTextColoursReachTheGlyphs) {
    const auto r = Layout("a<color=#FF0000>b</color>c", {300, 100});
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[0].color, glm::vec4(1.0f));
    EXPECT_EQ(r.glyphs[1].color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_LT(r.glyphs[0].max.x, r.glyphs[2].min.x + 1.0f);
}

TEST_F(TextLayoutFixture, BestFitTakesTheLargestSizeThatFits) {
    TextStyle style;
    style.size = 20;
    TextLayoutParams p;
    p.box = {300, 60};
    p.bestFit = true;
    p.baseSize = 20;
    p.bestFitMin = 8;
    p.bestFitMax = 80;
    const auto runs = ParseRichText("Checkpoint", style);
    const auto fit = LayoutText(runs, p, Fonts());
    EXPECT_GT(fit.fontSize, 20);
    EXPECT_LE(fit.extent.x, 300.5f);
    EXPECT_LE(fit.extent.y, 60.5f);
    TextLayoutParams bigger = p;
    bigger.bestFit = false;
    bigger.baseSize = 20;
    TextStyle larger = style;
    // One size up, with best fit off, must overflow in at least one direction; otherwise the
    // chosen size was not the largest.
    larger.size = fit.fontSize + 1;
    const auto over = LayoutText(ParseRichText("Checkpoint", larger), bigger, Fonts());
    EXPECT_TRUE(over.extent.x > 300.5f || over.extent.y > 60.5f);
}

TEST(FontLibraryTest, AMissingFontIsNamedAndDrawnAsBoxes) {
    // Empties the log, so the next Take holds only what the constructor wrote.
    Log::Memory().Take();
    FontLibrary fonts("/nonexistent/fonts");
    const auto lines = Log::Memory().Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().text.find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos);
    const FontAtlas& atlas = fonts.Atlas(false, false, 24);
    EXPECT_TRUE(atlas.placeholder());
    EXPECT_TRUE(atlas.Get('A').visible);
    EXPECT_FALSE(atlas.Get(' ').visible);
}

TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> codepoints;
    };
    // C3 A9 carries the bits 00011 and 101001, which join to E9. In the last case E2 lacks its
    // continuation byte, so it alone is replaced, "(" survives, and the stray A1 is replaced in
    // turn.
    const Case cases[] = {{"A\xC3\xA9", {'A', 0xE9}},
                          {"\xE2\x98\x85!", {0x2605, '!'}},
                          {"\xF0\x9F\x9A\x97", {0x1F697}},
                          {"\xC3", {0xFFFD}},
                          {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}}};
    for (const Case& c : cases) {
        std::vector<std::uint32_t> got;
        // NextCodepoint advances i itself; it has to move on even over a malformed byte, or this
        // loop would not end.
        for (std::size_t i = 0; i < c.text.size();) got.push_back(NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints);
    }
}

}  // namespace
}  // namespace engine

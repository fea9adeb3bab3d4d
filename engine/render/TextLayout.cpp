/*
 * Places styled text runs in a box as positioned glyph quads. LayoutAt is the core: Measure
 * decodes the runs into characters with advances, BreakLines groups them into lines, Metrics gives
 * each line its height, and the last loop aligns and emits quads. LayoutText calls it once, or
 * repeatedly when searching for the best size. Characters and quads point into font atlases, so
 * those must outlive the result.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Char {
    std::uint32_t cp;
    const FontAtlas* atlas;
    glm::vec4 color;
    float advance;  // including the kerning with the previous character
};

bool IsSpace(std::uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0xA0;
}

struct Line {
    std::size_t begin, end;  // characters [begin, end), trailing spaces excluded
    float width;
};

// Kerning is applied only between neighbours from the same atlas, which can span two runs of equal
// style and size. A newline has no advance and resets prev, so no pair reaches across it.
std::vector<Char> Measure(const std::vector<TextRun>& runs, float scale, float pixelsPerUnit,
                          FontLibrary& fonts) {
    std::vector<Char> chars;
    std::uint32_t prev = 0;
    const FontAtlas* prevAtlas = nullptr;
    for (const TextRun& run : runs) {
        const int px = TextPixelSize(run.size, scale, pixelsPerUnit);
        const FontAtlas& atlas = fonts.Atlas(run.bold, run.italic, px);
        for (std::size_t i = 0; i < run.text.size();) {
            std::uint32_t cp = NextCodepoint(run.text, i);
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            float advance = cp == '\n' ? 0.0f : atlas.Get(cp).advance;
            if (prevAtlas == &atlas && prev != 0 && cp != '\n') advance += atlas.Kerning(prev, cp);
            chars.push_back({cp, &atlas, run.color, advance});
            prev = cp == '\n' ? 0 : cp;
            prevAtlas = &atlas;
        }
    }
    return chars;
}

// Greedy wrapping. With advances of 10 and a width of 50, "ab cd ef" first takes "ab cd" (20 + 10
// + 20 = 50, which still fits); "ef" would need 80 and starts a new line. The space at the break
// belongs to neither line and counts in neither width, so it does not disturb alignment.
std::vector<Line> BreakLines(const std::vector<Char>& chars, bool wrap, float maxWidth) {
    std::vector<Line> lines;
    std::size_t lineStart = 0;
    float width = 0.0f;         // up to the last non-space
    float withSpaces = 0.0f;    // including trailing spaces
    std::size_t lastSolid = 0;  // end of the last non-space character of the line
    const auto endLine = [&](std::size_t next) {
        // If the line holds no solid character, lastSolid equals lineStart and the range is empty.
        lines.push_back({lineStart, std::max(lineStart, lastSolid), width});
        lineStart = next;
        lastSolid = next;
        width = withSpaces = 0.0f;
    };
    std::size_t i = 0;
    lastSolid = 0;
    while (i < chars.size()) {
        const std::uint32_t cp = chars[i].cp;
        if (cp == '\n') {
            endLine(i + 1);
            ++i;
            continue;
        }
        if (IsSpace(cp)) {
            withSpaces += chars[i].advance;
            ++i;
            continue;
        }
        std::size_t j = i;
        float word = 0.0f;
        while (j < chars.size() && chars[j].cp != '\n' && !IsSpace(chars[j].cp)) word += chars[j++].advance;
        // This test comes before the one for overlong words: ending the line makes lastSolid equal
        // lineStart, so a wide word after other text first gets its own line and is then split.
        if (wrap && lastSolid > lineStart && withSpaces + word > maxWidth) endLine(i);
        if (wrap && word > maxWidth && lastSolid == lineStart) {
            // A word wider than the box on a line of its own: break it between characters.
            for (std::size_t k = i; k < j; ++k) {
                // A line takes at least one character even if that is wider than the box, so the
                // split always moves on. Width 25 with advances of 10 cuts "abcd" into "ab" and
                // "cd".
                if (lastSolid > lineStart && withSpaces + chars[k].advance > maxWidth) endLine(k);
                withSpaces += chars[k].advance;
                width = withSpaces;
                lastSolid = k + 1;
            }
        } else {
            withSpaces += word;
            width = withSpaces;
            lastSolid = j;
        }
        i = j;
    }
    // Empty text still yields one line, and a final newline adds an empty one: "a\n" gives two
    // lines.
    if (lineStart < chars.size() || lines.empty() || (!chars.empty() && chars.back().cp == '\n'))
        endLine(chars.size());
    return lines;
}

struct LineMetrics {
    float ascent, height;
};

// Takes the tallest values of the fonts used on the line. Descent is zero or negative, so
// subtracting it adds: ascent 12, descent -4, gap 2 and spacing 1.5 give (12 + 4 + 2) * 1.5 = 27.
// Spacing leaves the ascent alone, so it does not shift the first baseline.
LineMetrics Metrics(const std::vector<Char>& chars, const Line& line, const FontAtlas& fallback,
                    float spacing) {
    float ascent = 0.0f, descent = 0.0f, gap = 0.0f;
    const auto take = [&](const FontAtlas& a) {
        ascent = std::max(ascent, a.ascent());
        descent = std::min(descent, a.descent());
        gap = std::max(gap, a.lineGap());
    };
    // An empty line takes its height from the newline or space it starts at; past the end of the
    // text there is no such character, hence the fallback.
    if (line.begin == line.end) {
        take(line.begin < chars.size() ? *chars[line.begin].atlas : fallback);
    }
    for (std::size_t k = line.begin; k < line.end; ++k) take(*chars[k].atlas);
    return {ascent, (ascent - descent + gap) * spacing};
}

TextLayoutResult LayoutAt(const std::vector<TextRun>& runs, const TextLayoutParams& p, float scale,
                          FontLibrary& fonts) {
    TextLayoutResult out;
    const std::vector<Char> chars = Measure(runs, scale, p.pixelsPerUnit, fonts);
    const std::vector<Line> lines = BreakLines(chars, p.wrap, p.box.x);
    const int basePx = TextPixelSize(p.baseSize, scale, p.pixelsPerUnit);
    const FontAtlas& fallback = runs.empty() ? fonts.Atlas(false, false, basePx)
                                             : fonts.Atlas(runs.front().bold, runs.front().italic, basePx);
    std::vector<LineMetrics> metrics;
    float total = 0.0f, widest = 0.0f;
    for (const Line& line : lines) {
        metrics.push_back(Metrics(chars, line, fallback, p.lineSpacing));
        total += metrics.back().height;
        widest = std::max(widest, line.width);
    }
    out.extent = {widest, total};
    out.lineCount = static_cast<int>(lines.size());
    // Alignment counts row by row from the top left: 5 gives column 2 and row 1, right and middle.
    const int column = static_cast<int>(p.alignment) % 3;
    const int row = static_cast<int>(p.alignment) / 3;
    float y = row == 0 ? 0.0f : (row == 1 ? (p.box.y - total) * 0.5f : p.box.y - total);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // Only the baseline is rounded to a whole pixel; y keeps its fraction, so rounding errors
        // do not add up over many lines.
        const float baseline = std::round(y + metrics[l].ascent);
        float x = column == 0 ? 0.0f : (column == 1 ? (p.box.x - line.width) * 0.5f : p.box.x - line.width);
        x = std::round(x);
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Char& c = chars[k];
            const Glyph& g = c.atlas->Get(c.cp);
            if (g.visible) {
                out.glyphs.push_back({{x + g.x0, baseline + g.y0},
                                      {x + g.x1, baseline + g.y1},
                                      {g.u0, g.v0},
                                      {g.u1, g.v1},
                                      c.color,
                                      c.atlas});
            }
            // Invisible glyphs such as spaces produce no quad but still move the pen.
            x += c.advance;
        }
        y += metrics[l].height;
    }
    return out;
}

}  // namespace

// Rounds to the nearest pixel, halves upward for positive sizes: 15 * 1 * 1.5 = 22.5 becomes 23.
int TextPixelSize(int size, float scale, float pixelsPerUnit) {
    return static_cast<int>(std::lround(static_cast<float>(size) * scale * pixelsPerUnit));
}

// Decodes one UTF-8 character and moves i past it; i must be inside the text. A malformed or
// cut-off sequence gives U+FFFD and skips a single byte, so i always advances and decoding resumes
// at the next byte.
std::uint32_t NextCodepoint(const std::string& text, std::size_t& i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1 and the mask 0x1F,
    // leaving 3; then (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutParams& p, FontLibrary& fonts) {
    // The search divides by baseSize, so zero or less falls back to a plain layout.
    if (!p.bestFit || p.baseSize <= 0) {
        TextLayoutResult r = LayoutAt(runs, p, 1.0f, fonts);
        r.fontSize = p.baseSize;
        return r;
    }
    const auto fits = [&](const TextLayoutResult& r) {
        return r.extent.y <= p.box.y + 0.5f && r.extent.x <= p.box.x + 0.5f;
    };
    // Binary search for the largest size that fits, assuming that smaller sizes fit whenever a
    // larger one does. Sizes 10 to 40 need at most five trial layouts. If none fits, best stays at
    // the minimum.
    int lo = std::max(1, p.bestFitMin), hi = std::max(lo, p.bestFitMax);
    int best = lo;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // All runs are scaled by the same factor and keep their proportions: base 20 tried at 30
        // turns a run of 10 into 15.
        const TextLayoutResult r =
            LayoutAt(runs, p, static_cast<float>(mid) / static_cast<float>(p.baseSize), fonts);
        if (fits(r)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Laid out again because the last trial may have been a size that did not fit.
    TextLayoutResult r = LayoutAt(runs, p, static_cast<float>(best) / static_cast<float>(p.baseSize), fonts);
    r.fontSize = best;
    return r;
}

}  // namespace engine

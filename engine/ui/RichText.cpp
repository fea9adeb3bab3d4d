/*
 * Turns marked-up text into styled runs in three passes. Tokenize() cuts the source into plain
 * text and well-formed tags, Match() decides which tags form pairs, and ParseRichText() replays
 * the tokens over a stack of styles. A tag refused by either of the first two passes comes out as
 * its own source characters. Tokens only view the caller's text, which must stay alive during the
 * parse, while the finished runs own their strings.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// color and size mean something only on an opening tag of that kind. matched stays false until
// Match() finds the partner.
struct Token {
    std::string_view raw;  // the source characters
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Bold;
    glm::vec4 color{1.0f};
    int size = 0;
    bool matched = false;
};

// Values are written without '#', as ParseHex() expects. The array length has to grow with each
// added name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kNamedColors = {{
    {"aqua", "00ffff"},   {"black", "000000"},     {"blue", "0000ff"},    {"brown", "a52a2a"},
    {"cyan", "00ffff"},   {"darkblue", "0000a0"},  {"fuchsia", "ff00ff"}, {"green", "008000"},
    {"grey", "808080"},   {"lightblue", "add8e6"}, {"lime", "00ff00"},    {"magenta", "ff00ff"},
    {"maroon", "800000"}, {"navy", "000080"},      {"olive", "808000"},   {"orange", "ffa500"},
    {"purple", "800080"}, {"red", "ff0000"},       {"silver", "c0c0c0"},  {"teal", "008080"},
    {"white", "ffffff"},  {"yellow", "ffff00"},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<glm::vec4> ParseHex(std::string_view hex) {
    // Both accepted lengths are even, so reading hex[i + 1] below stays in range.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Starts opaque, so six digits leave alpha at 1. "ff8000" gives 1, 128 / 255 = about 0.5, and
    // 0.
    glm::vec4 color(1.0f);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        color[static_cast<int>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return color;
}

std::string_view Unquote(std::string_view value) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// Reads the inside of <...>; false when it is not a tag we know with a valid value.
bool ParseTag(std::string_view body, Token& token) {
    token.closing = !body.empty() && body.front() == '/';
    if (token.closing) body.remove_prefix(1);
    const auto eq = body.find('=');
    // Without '=' the position is npos, and substr then takes the whole body as the name.
    const std::string_view name = body.substr(0, eq);
    const bool hasValue = eq != std::string_view::npos;
    // A closing tag carries no value, so "/size=20" stays text.
    if (token.closing && hasValue) return false;
    if (name == "b" || name == "i") {
        if (hasValue) return false;
        token.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return true;
    }
    if (name == "color") {
        token.kind = TagKind::Color;
        if (token.closing) return true;
        if (!hasValue) return false;
        const auto color = ParseRichTextColor(Unquote(body.substr(eq + 1)));
        if (!color) return false;
        token.color = *color;
        return true;
    }
    if (name == "size") {
        token.kind = TagKind::Size;
        if (token.closing) return true;
        if (!hasValue) return false;
        const std::string_view digits = Unquote(body.substr(eq + 1));
        int size = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
        // The end check refuses trailing characters such as "12px". Empty input and numbers too
        // large for int arrive as errors, and zero or negative sizes are refused last.
        if (error != std::errc() || end != digits.data() + digits.size() || size <= 0) return false;
        token.size = size;
        return true;
    }
    return false;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    // Emits the text collected since the last tag, and nothing when two tags touch.
    auto flushText = [&](std::size_t end) {
        if (end > textStart) tokens.push_back(Token{text.substr(textStart, end - textStart)});
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        // Stopping at either bracket keeps a stray '<' from swallowing a later tag: in "a < b <b>"
        // the first search ends at the second '<', so the first is text and the scan goes on.
        const auto close = text.find_first_of("<>", i + 1);
        Token tag;
        if (close != std::string_view::npos && text[close] == '>' &&
            ParseTag(text.substr(i + 1, close - i - 1), tag)) {
            // The text before the tag must be emitted first to keep source order.
            flushText(i);
            tag.raw = text.substr(i, close - i + 1);
            tag.isTag = true;
            tokens.push_back(tag);
            i = close + 1;
            textStart = i;
        } else {
            // textStart stays put, so the bracket remains part of the surrounding text.
            ++i;  // a literal '<'
        }
    }
    flushText(text.size());
    return tokens;
}

// Pairs each closing tag with the innermost open one of its kind; the rest stay unmatched (literal).
void Match(std::vector<Token>& tokens) {
    // Indices of opening tags still waiting for a partner, innermost last. One that is never
    // closed stays on top and blocks those outside it: in "<b><i>x</b>" the close meets the italic
    // tag, so all three tags remain literal.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

std::optional<glm::vec4> ParseRichTextColor(std::string_view value) {
    // Hex needs the '#'; "ff0000" alone is looked up as a name and gives none.
    if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1));
    for (const auto& [name, hex] : kNamedColors) {
        if (name == value) return ParseHex(hex);
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<Token> tokens = Tokenize(text);
    Match(tokens);
    std::vector<TextRun> runs;
    // The base style at the bottom is never popped, because each matched close follows its own
    // matched opening.
    std::vector<TextStyle> styles{base};
    auto append = [&](std::string_view piece) {
        const TextStyle& s = styles.back();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Compares styles, not tags, so "a<b></b>b" gives the single run "ab".
            if (last.color == s.color && last.bold == s.bold && last.italic == s.italic &&
                last.size == s.size) {
                last.text += piece;
                return;
            }
        }
        runs.push_back(TextRun{std::string(piece), s.color, s.bold, s.italic, s.size});
    };
    for (const Token& t : tokens) {
        // Literal tags take the style around them and can merge with neighbouring text.
        if (!t.isTag || !t.matched) {
            append(t.raw);
        } else if (t.closing) {
            // Matched pairs nest properly, so dropping the top brings back the style from before
            // the opening tag.
            styles.pop_back();
        } else {
            // Copying the current style lets an inner tag change one property and inherit the
            // rest.
            TextStyle s = styles.back();
            switch (t.kind) {
                case TagKind::Bold:
                    s.bold = true;
                    break;
                case TagKind::Italic:
                    s.italic = true;
                    break;
                case TagKind::Color:
                    s.color = t.color;
                    break;
                case TagKind::Size:
                    s.size = t.size;
                    break;
            }
            styles.push_back(s);
        }
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // Uses the full parse, so unmatched tags stay in the result just as they would be shown.
    for (const TextRun& run : ParseRichText(text)) out += run.text;
    return out;
}

}  // namespace engine

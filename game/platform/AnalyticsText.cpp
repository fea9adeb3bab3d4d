/*
 * Walks the input once, character by character, writing the normalised form to a new string. ASCII
 * is settled by byte tests, while longer sequences pass through Decode, LowerInvariant and Append:
 * from UTF-8 to a code point, to lower case and back. A byte that Decode refuses is copied as it
 * is, so malformed text neither stops the walk nor gets lost.
 */
#include "game/platform/AnalyticsText.h"

#include <locale.h>
#include <wctype.h>
#include <clocale>
#include <cwctype>

namespace game {
namespace {

// The C.UTF-8 locale's case table: always present on glibc 2.35+, and independent of the user's locale.
locale_t InvariantLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t LowerInvariant(char32_t c) {
    const locale_t locale = InvariantLocale();
    // Without the locale, letters beyond ASCII keep their case.
    if (!locale) return c;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
}

// Length of the valid UTF-8 sequence at s[i] and its code point; 0 when the bytes there are not one.
std::size_t Decode(std::string_view s, std::size_t i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    // 0xC0 and 0xC1 are left out because they could only begin an overlong form; bytes from 0xF5
    // up would lie beyond U+10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 89 gives 3, then (3 << 6) | 9 = 0xC9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // An overlong form spends more bytes than the code point needs, as E0 80 80 does for 0.
    // Surrogates are not valid in UTF-8.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return length;
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::string NormaliseAnalyticsText(std::string_view input, std::size_t maxCharacters) {
    std::string out;
    // Only a starting size: the limit counts characters, so multi-byte text can outgrow it.
    out.reserve(input.size() < maxCharacters ? input.size() : maxCharacters);
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < input.size() && characters < maxCharacters) {
        const char c = input[i];
        ++characters;
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c == ' ' || c == '.' || c == '(' || c == ')') {
                out.push_back('_');
            } else if (c >= 'A' && c <= 'Z') {
                out.push_back(static_cast<char>(c - 'A' + 'a'));
            } else {
                out.push_back(c);
            }
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = Decode(input, i, cp);
        if (length == 0) {
            out.push_back(c);
            // Moves on by a single byte, so the next one is tried as a start of its own.
            ++i;
            continue;
        }
        Append(out, LowerInvariant(cp));
        i += length;
    }
    return out;
}

}  // namespace game

/*
 * Turns strings from the feed into slot numbers, letters, package names, extensions and https
 * URLs, and vets file names. The functions work on their arguments alone and share no state, so
 * they can run in any order. The parsing ones report failure as nullopt or empty text, whereas
 * empty text from CacheFileNameProblem means the name passed. TrimWhiteSpace returns a view into
 * its argument, which must outlive the result.
 */
#include "game/ads/DUZ_Text.h"

#include <cctype>
#include <charconv>

namespace game {

std::optional<int> ParseSlotInt(std::string_view slotId) {
    // Joins digits across other characters: "1a2" reads as 12. A minus sign is dropped like any
    // other character, so the result is never negative.
    std::string digits;
    for (const char c : slotId) {
        if (c >= '0' && c <= '9') digits += c;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<char16_t> ParseSlotChar(std::string_view slotId) {
    std::optional<char16_t> letter;
    for (const char c : slotId) {
        if (c < 'a' || c > 'z') continue;
        // "12bc" is refused outright instead of being read as b.
        if (letter) return std::nullopt;
        letter = static_cast<char16_t>(c);
    }
    return letter;
}

std::string PackageNameFromUrl(std::string_view adUrl) {
    const std::size_t key = adUrl.find("id=");
    if (key == std::string_view::npos) return {};
    // A URL that ends in "id=" is fine: substr accepts a start equal to the size and gives empty
    // text.
    const std::string_view rest = adUrl.substr(key + 3);
    return std::string(rest.substr(0, rest.find_first_of("&?\n")));
}

namespace {

bool InExtensionLetters(char c) { return c >= 'A' && c <= 'z'; }
bool EndsExtension(char c) { return c != '(' && c != ')' && c != '?' && c != '|' && c != '"'; }

}  // namespace

std::string ImageExtensionFromUrl(std::string_view imgUrl) {
    static constexpr std::string_view kFolder = "/uploads/adverts/";
    const std::size_t first = imgUrl.find(kFolder);
    if (first == std::string_view::npos) return {};
    // A dot counts once it follows the folder on the same line; the latest folder before the dot is the
    // nearest, so it decides whether a line break lies between.
    std::size_t folderEnd = first + kFolder.size();
    for (std::size_t dot = folderEnd; dot < imgUrl.size(); ++dot) {
        const char c = imgUrl[dot];
        if (c == '\n') {
            const std::size_t next = imgUrl.find(kFolder, dot);
            if (next == std::string_view::npos) return {};
            folderEnd = next + kFolder.size();
            // The loop's ++dot then lands on folderEnd, the first character after the folder.
            dot = folderEnd - 1;
            continue;
        }
        if (c != '.') continue;
        std::size_t letters = dot + 1;
        while (letters < imgUrl.size() && InExtensionLetters(imgUrl[letters])) ++letters;
        // Greedy letters, then one allowed character; give letters back until one fits.
        for (std::size_t end = letters;; --end) {
            // For ".png" at the end of the URL nothing follows the letters, so one is given back
            // and g becomes the closing character. For ".mp4" the letters stop at p and the 4
            // closes it.
            if (end < imgUrl.size() && EndsExtension(imgUrl[end])) {
                return std::string(imgUrl.substr(dot, end + 1 - dot));
            }
            if (end == dot + 1) break;
        }
    }
    return {};
}

std::string ConvertToSecureProtocol(std::string_view url) {
    static constexpr std::string_view kPlain = "http://";
    std::string out;
    // Each replacement adds one byte, so the four spare bytes cover four of them before the string
    // has to grow.
    out.reserve(url.size() + 4);
    std::size_t from = 0;
    for (std::size_t at = url.find(kPlain); at != std::string_view::npos; at = url.find(kPlain, from)) {
        out.append(url.substr(from, at - from)).append("https://");
        from = at + kPlain.size();
    }
    out.append(url.substr(from));
    return out;
}

std::string CacheFileNameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > kMaxCacheFileNameLength) {
        return "the name is " + std::to_string(name.size()) + " bytes long, more than " +
               std::to_string(kMaxCacheFileNameLength);
    }
    if (name == "." || name.find("..") != std::string_view::npos) return "the name contains \"..\"";
    for (const char c : name) {
        if (c == '/' || c == '\\') return "the name contains a path separator";
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters without the cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return "the name contains a control character";
    }
    return {};
}

std::string_view TrimWhiteSpace(std::string_view text) {
    // isspace is undefined for negative values other than EOF, hence the cast.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace game

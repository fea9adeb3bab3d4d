// The text rules of the cross-promotion feed on any text a feed may carry: slot ids, the package name
// and image extension taken from URLs, the https rewrite, and the check that a name is one plain file
// name before it becomes a path on the device.
#include "fuzz/FuzzCheck.h"
#include "game/ads/DUZ_Text.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace {

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

void CheckSlotId(std::string_view text) {
    if (const auto number = game::ParseSlotInt(text)) {
        CD_FUZZ_CHECK(*number >= 0 &&
                      std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
    }
    if (const auto letter = game::ParseSlotChar(text)) {
        CD_FUZZ_CHECK(*letter >= u'a' && *letter <= u'z');
        CD_FUZZ_CHECK(std::count(text.begin(), text.end(), static_cast<char>(*letter)) == 1);
    }
}

void CheckUrls(std::string_view text) {
    const std::string package = game::PackageNameFromUrl(text);
    CD_FUZZ_CHECK(Contains(text, package) && package.find_first_of("&?\n") == std::string::npos);
    const std::string extension = game::ImageExtensionFromUrl(text);
    CD_FUZZ_CHECK(extension.empty() || (extension.front() == '.' && Contains(text, extension)));
    const std::string secure = game::ConvertToSecureProtocol(text);
    CD_FUZZ_CHECK(!Contains(secure, "http://"));
}

void CheckNames(std::string_view text) {
    const std::string_view trimmed = game::TrimWhiteSpace(text);
    CD_FUZZ_CHECK(trimmed.empty() || (!std::isspace(static_cast<unsigned char>(trimmed.front())) &&
                                      !std::isspace(static_cast<unsigned char>(trimmed.back()))));
    if (game::CacheFileNameProblem(text).empty()) {
        CD_FUZZ_CHECK(!text.empty() && text.size() <= game::kMaxCacheFileNameLength);
        CD_FUZZ_CHECK(text.find_first_of("/\\") == std::string_view::npos && !Contains(text, ".."));
        CD_FUZZ_CHECK(std::none_of(text.begin(), text.end(),
                                   [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); }));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckSlotId(text);
    CheckUrls(text);
    CheckNames(text);
    return 0;
}

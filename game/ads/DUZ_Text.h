#pragma once
// The text rules of the cross-promotion feed: slot ids ("12b": slot 12, advert b), the package name of
// a store URL, the file extension of an advert image URL, https in place of http, and the check that a
// name from the feed is one plain file name before it becomes a path on the device.

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Every decimal digit of slotId, wherever it stands, read as one number; nullopt when there is none or
// the number does not fit an int.
std::optional<int> ParseSlotInt(std::string_view slotId);
// The one lowercase letter a-z of slotId; nullopt when there is none or more than one.
std::optional<char16_t> ParseSlotChar(std::string_view slotId);

// The text after the first "id=" up to the next "&", "?" or line break; empty without "id=".
std::string PackageNameFromUrl(std::string_view adUrl);
// The image's extension with its dot (".png") from a URL under "/uploads/adverts/": the first "." after
// that folder, the letters that follow and one more character that is not ( ) ? | or a quote; the last
// letter is that character when nothing else follows. Empty when nothing matches.
std::string ImageExtensionFromUrl(std::string_view imgUrl);

// url with every "http://" replaced by "https://".
std::string ConvertToSecureProtocol(std::string_view url);
// The text without the white space at its ends.
std::string_view TrimWhiteSpace(std::string_view text);

inline constexpr std::size_t kMaxCacheFileNameLength = 100;
// Why name cannot be the name of a cached image file (a separator, "..", a control character, empty or
// longer than kMaxCacheFileNameLength bytes), or "" when it is one plain file name.
std::string CacheFileNameProblem(std::string_view name);

}  // namespace game

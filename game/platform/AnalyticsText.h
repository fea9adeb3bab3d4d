#pragma once
// The text rule of analytics names and values: spaces, dots and brackets become "_", letters become
// lower case (culture-invariant, also beyond ASCII), and the result is cut to a number of characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// input normalised and cut to at most maxCharacters Unicode characters, never inside a UTF-8 sequence.
// Bytes that are not valid UTF-8 are kept and count as one character each.
std::string NormaliseAnalyticsText(std::string_view input, std::size_t maxCharacters);

}  // namespace game

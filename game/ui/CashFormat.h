#pragma once
// How cash amounts read on screen: whole numbers with the thousands grouped by three and separated by ","
// (the "N0" format of the en-US culture). Written out by hand, since the machine's installed locales vary.

#include <cstdint>
#include <string>

namespace game {

// amount as "-1,234,567": an optional minus sign, digit groups of three, no decimal part.
std::string FormatCash(std::int64_t amount);

}  // namespace game

/*
 * Formats a play time from whole milliseconds; a time that is not finite reads 00:00 and a
 * negative one reads as its magnitude.
 */
#include "game/ui/TimeFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace game {

std::string FormatMinutesSeconds(double seconds) {
    if (!std::isfinite(seconds)) return "00:00";
    // Rounding comes before the split, so 59.9996 s becomes 60000 ms and reads 01:00.
    const std::int64_t milliseconds = std::llabs(std::llround(seconds * 1000.0));
    const std::int64_t wholeSeconds = milliseconds / 1000;
    return fmt::format("{:02}:{:02}", (wholeSeconds / 60) % 60, wholeSeconds % 60);
}

}  // namespace game

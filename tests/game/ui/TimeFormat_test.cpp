/*
 * Pins how FormatMinutesSeconds writes a duration as two-digit minutes and seconds, mainly at the
 * edges of a minute and an hour.
 */
#include "game/ui/TimeFormat.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(TimeFormat, MinutesAndSecondsWithHoursDroppedAndSecondsTruncated) {
    // 61 minutes shows as "01:00"; 59.9996 becomes 60.000 before the split.
    const std::pair<double, const char*> cases[] = {
        {0.0, "00:00"},    {59.99, "00:59"},  {60.0, "01:00"},      {75.9, "01:15"},    {125.4, "02:05"},
        {3599.0, "59:59"}, {3600.0, "00:00"}, {61 * 60.0, "01:00"}, {59.9996, "01:00"},  // rounded to the
                                                                                         // millisecond first
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatMinutesSeconds(seconds), text) << seconds;
}

}  // namespace
}  // namespace game

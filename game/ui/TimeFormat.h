#pragma once
// How play times read on screen: "mm:ss", the minutes and seconds of the time rounded to the
// millisecond, two digits each; hours are dropped (61 minutes read 01:00) and seconds are truncated
// (75.9 s reads 01:15).

#include <string>

namespace game {

std::string FormatMinutesSeconds(double seconds);

}  // namespace game

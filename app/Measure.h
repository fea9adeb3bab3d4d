#pragma once
// What --measure prints for tools/measure: the time from process start to the end of the first frame,
// and the peak resident memory at exit. The lines go to stderr, so --json output on stdout stays whole.

#include <optional>
#include <string_view>

namespace app {

// The environment variable tools/measure sets to steady_clock's nanoseconds just before it starts us;
// without it the process start comes from /proc/self/stat, to the kernel's clock tick (10 ms).
inline constexpr const char* kLaunchTimeVariable = "CD_LAUNCH_STEADY_NS";

// Milliseconds since the process started (by the launch variable when set and sane, else /proc).
std::optional<double> MsSinceProcessStart();

// "measure: first-frame-ms 41.3 (headless)"
void PrintFirstFrame(std::string_view mode);
// "measure: peak-rss-kb 61234"
void PrintPeakMemory();

}  // namespace app

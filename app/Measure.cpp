#include "app/Measure.h"

#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace app {
namespace {

// The process start from /proc/self/stat (field 22, clock ticks since boot), as milliseconds ago.
std::optional<double> MsSinceStartFromProc() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The command name (field 2) may hold spaces and parentheses: count fields from its last ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    unsigned long long startTicks = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 22) {
            startTicks = std::strtoull(field.c_str(), nullptr, 10);
            break;
        }
    }
    // The time since boot on the same clock, to the same tick.
    std::ifstream uptime("/proc/uptime");
    double upSeconds = 0.0;
    const long hz = sysconf(_SC_CLK_TCK);
    if (startTicks == 0 || hz <= 0 || !(uptime >> upSeconds)) return std::nullopt;
    return upSeconds * 1e3 - static_cast<double>(startTicks) * 1e3 / static_cast<double>(hz);
}

std::optional<long long> ParseLaunchTime(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> MsSinceProcessStart() {
    if (const char* launch = std::getenv(kLaunchTimeVariable)) {
        const long long nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
        // A launch time in the future, or older than a minute, is not ours (a stale variable): use /proc.
        if (const auto ns = ParseLaunchTime(launch); ns && *ns <= nowNs && nowNs - *ns < 60'000'000'000LL)
            return static_cast<double>(nowNs - *ns) / 1e6;
    }
    return MsSinceStartFromProc();
}

void PrintFirstFrame(std::string_view mode) {
    if (const auto ms = MsSinceProcessStart()) {
        std::fprintf(stderr, "measure: first-frame-ms %.1f (%.*s)\n", *ms, static_cast<int>(mode.size()),
                     mode.data());
    } else {
        std::fprintf(stderr, "measure: first-frame-ms unknown (the process start cannot be read)\n");
    }
}

void PrintPeakMemory() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) std::fprintf(stderr, "measure: peak-rss-kb %ld\n", usage.ru_maxrss);
}

}  // namespace app

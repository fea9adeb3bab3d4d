#pragma once
// Memory figures of the desktop the game runs on, read from /proc/meminfo and /proc/self/status.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace sdk {

struct SystemMemory {
    std::int64_t totalBytes = 0;      // MemTotal
    std::int64_t availableBytes = 0;  // MemAvailable (MemFree on kernels without it)
    std::int64_t freeBytes = 0;       // MemFree
    std::int64_t residentBytes = 0;   // VmRSS of this process
    bool valid = false;               // false when meminfo could not be read
};

// The value of "Field:" in /proc/meminfo or /proc/self/status text, in bytes ("kB" values are scaled);
// nullopt when the field is missing or malformed.
std::optional<std::int64_t> ProcField(std::string_view text, std::string_view field);

// Reads procDir/meminfo and procDir/self/status; missing figures stay 0.
SystemMemory ReadSystemMemory(const std::filesystem::path& procDir = "/proc");

}  // namespace sdk

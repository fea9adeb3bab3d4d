/*
 * Reads the proc files whole and picks single figures out of their "Name: value unit" lines,
 * converted to bytes. ReadSystemMemory asks ProcField for one field at a time and turns a missing
 * or malformed one into a fallback, so it still returns a result when a file cannot be opened.
 */
#include "sdk/android/SystemMemory.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace sdk {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::int64_t> ProcField(std::string_view text, std::string_view field) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // The length test comes first so that line[field.size()] is in range. Requiring the colon
        // there stops "Mem" from matching "MemTotal:".
        if (line.size() <= field.size() || line.substr(0, field.size()) != field || line[field.size()] != ':')
            continue;
        line.remove_prefix(field.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        std::int64_t value = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
        // The first matching line decides: a number that is missing, negative or too large ends
        // the search.
        if (ec != std::errc() || value < 0) return std::nullopt;
        std::string_view unit(ptr, static_cast<std::size_t>(line.data() + line.size() - ptr));
        while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
        // "MemFree:   16 kB" gives 16 * 1024 = 16384.
        if (unit == "kB") return value * 1024;
        if (unit.empty()) return value;
        return std::nullopt;
    }
    return std::nullopt;
}

SystemMemory ReadSystemMemory(const std::filesystem::path& procDir) {
    SystemMemory memory;
    const std::string meminfo = ReadText(procDir / "meminfo");
    if (const auto total = ProcField(meminfo, "MemTotal")) {
        memory.totalBytes = *total;
        memory.valid = true;
    }
    memory.freeBytes = ProcField(meminfo, "MemFree").value_or(0);
    // freeBytes must be set before the next line, which falls back to it.
    memory.availableBytes = ProcField(meminfo, "MemAvailable").value_or(memory.freeBytes);
    memory.residentBytes = ProcField(ReadText(procDir / "self" / "status"), "VmRSS").value_or(0);
    return memory;
}

}  // namespace sdk

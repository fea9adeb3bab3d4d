#pragma once
// The engine's log: info, warning and error lines fanned out to sinks (stderr, a file, memory); the
// stderr and file sinks are spdlog's.
// Safe to call from any thread; the SDK stand-ins log from their worker threads.

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

std::string_view ToString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// A destination for log lines. Write is called under the log's lock, one line at a time.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// Keeps the newest lines in memory so tests and automation can read what was logged.
class MemoryLogSink final : public LogSink {
  public:
    explicit MemoryLogSink(std::size_t capacity = 10000) : capacity_(capacity) {}
    void Write(const LogLine& line) override;
    // Returns the lines written since the previous call and forgets them.
    std::vector<LogLine> Take();
    // Returns every line still held, without forgetting them.
    std::vector<LogLine> Peek() const;

  private:
    mutable std::mutex mutex_;
    std::size_t capacity_;
    std::deque<LogLine> lines_;
};

class Log {
  public:
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string text);

    // Sinks live until removed; the log holds shared ownership so a sink outlives any writer thread.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();

    // The memory sink every process has, so automation can read lines without extra set-up.
    static MemoryLogSink& Memory();

    static constexpr std::uint64_t kDefaultMaxFileBytes = 5 * 1024 * 1024;

    // Standard sinks: coloured lines on stderr, and lines appended to a file (created if missing) that
    // becomes NAME.1.EXT at maxBytes (0: never). The file sink throws std::runtime_error when the file cannot be
    // opened; a line it cannot write is reported on stderr.
    static std::shared_ptr<LogSink> MakeStderrSink(LogLevel minimum = LogLevel::Info);
    static std::shared_ptr<LogSink> MakeFileSink(const std::filesystem::path& file,
                                                 std::uint64_t maxBytes = kDefaultMaxFileBytes);
};

}  // namespace engine

/*
 * Fans each line out to a process-wide memory sink and then to the sinks in a shared list. The
 * logging calls in the header format their text and meet in Log::Write, which holds one lock for
 * the whole pass, so the listed sinks see lines in the same order. For that reason a sink must not
 * log from its own Write: the lock is not recursive.
 */
#include "engine/core/Log.h"

#include <fmt/chrono.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

class StderrSink final : public LogSink {
  public:
    explicit StderrSink(LogLevel minimum) : minimum_(minimum) {}
    void Write(const LogLine& line) override {
        // With a minimum of Warning (1), Info (0) is dropped and Error (2) passes.
        if (line.level < minimum_) return;
        std::fprintf(stderr, "[%s] %s\n", ToString(line.level).data(), line.text.c_str());
    }

  private:
    LogLevel minimum_;
};

// Appends to a file rotated at a size limit. A line the file refuses (a full disk) is said on stderr,
// once until writing works again: the log cannot report its own failure in itself.
class FileSink final : public LogSink {
  public:
    FileSink(const std::filesystem::path& file, std::uint64_t maxBytes) : out_(file, maxBytes) {
        if (out_.openError()) throw std::runtime_error("log file: " + *out_.openError());
    }
    void Write(const LogLine& line) override {
        const auto now = std::chrono::system_clock::now();
        // Whole seconds, so that %S prints no fraction.
        const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
        const auto error = out_.Append(
            fmt::format("{:%Y-%m-%d %H:%M:%S} [{}] {}\n", seconds, ToString(line.level), line.text));
        if (error && !failing_) std::fprintf(stderr, "[error] log file: %s\n", error->c_str());
        // Results ok, fail, fail, ok, fail print two messages: each success re-arms the report.
        failing_ = error.has_value();
    }

  private:
    RotatingFile out_;
    bool failing_ = false;
};

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

void MemoryLogSink::Write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
    while (lines_.size() > capacity_) lines_.pop_front();
}

std::vector<LogLine> MemoryLogSink::Take() {
    std::lock_guard lock(mutex_);
    std::vector<LogLine> out(std::make_move_iterator(lines_.begin()), std::make_move_iterator(lines_.end()));
    // Moving leaves emptied entries behind, so they still have to be removed.
    lines_.clear();
    return out;
}

std::vector<LogLine> MemoryLogSink::Peek() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

void Log::Write(LogLevel level, std::string text) {
    const LogLine line{level, std::move(text)};
    auto& state = State();
    std::lock_guard lock(state.mutex);
    Memory().Write(line);
    for (auto& sink : state.sinks) sink->Write(line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // A sink added twice gets each line twice.
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Removes each entry for this same object; an unknown sink changes nothing.
    std::erase(state.sinks, sink);
}

void Log::ClearSinks() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The memory sink is outside this list and keeps receiving lines.
    state.sinks.clear();
}

MemoryLogSink& Log::Memory() {
    static MemoryLogSink memory;
    return memory;
}

std::shared_ptr<LogSink> Log::MakeStderrSink(LogLevel minimum) {
    return std::make_shared<StderrSink>(minimum);
}

std::shared_ptr<LogSink> Log::MakeFileSink(const std::filesystem::path& file, std::uint64_t maxBytes) {
    return std::make_shared<FileSink>(file, maxBytes);
}

}  // namespace engine

#include "engine/core/Log.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

spdlog::level::level_enum SpdlogLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

bool IsControl(char c) {
    return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f';
}

// Lines carry text from outside (a feed's package names, a push message's sender): in the file and on
// the terminal each call stays one line, so such text can neither pass for a line of its own nor send
// the terminal escape sequences. Line breaks show as \n, other control bytes as \xNN.
std::string OneLine(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (!IsControl(c)) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

// One of spdlog's sinks behind the log's sink interface; the sink formats the line its own way.
class SpdlogSink : public LogSink {
  public:
    explicit SpdlogSink(std::shared_ptr<spdlog::sinks::sink> sink) : sink_(std::move(sink)) {}
    void Write(const LogLine& line) override {
        const bool plain = std::none_of(line.text.begin(), line.text.end(), IsControl);
        const std::string escaped = plain ? std::string() : OneLine(line.text);
        const spdlog::details::log_msg msg(spdlog::source_loc{}, spdlog::string_view_t{}, SpdlogLevel(line.level),
                                           spdlog::string_view_t(plain ? line.text : escaped));
        sink_->log(msg);
    }

  protected:
    spdlog::sinks::sink& sink() { return *sink_; }

  private:
    std::shared_ptr<spdlog::sinks::sink> sink_;
};

// Appends to a file rotated at a size limit. A line the file refuses (a full disk) is said on stderr,
// once until writing works again: the log cannot report its own failure in itself.
class FileSink final : public SpdlogSink {
  public:
    FileSink(const std::filesystem::path& file, std::shared_ptr<spdlog::sinks::sink> sink)
        : SpdlogSink(std::move(sink)), file_(file) {
        this->sink().set_pattern("%Y-%m-%d %H:%M:%S [%l] %v");
    }
    void Write(const LogLine& line) override {
        bool failed = false;
        int error = 0;
        try {
            errno = 0;
            SpdlogSink::Write(line);
            sink().flush();  // a line reaches the disk before the next, as a crash leaves it
        } catch (const spdlog::spdlog_ex&) {
            error = errno != 0 ? errno : ENOSPC;
            failed = true;
        }
        if (failed && !failing_) {
            std::fprintf(stderr, "[error] log file: cannot write %s: %s\n", file_.c_str(), std::strerror(error));
        }
        failing_ = failed;
    }

  private:
    std::filesystem::path file_;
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
    // Coloured only on a terminal: a captured stderr reads "[warning] text".
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
    sink->set_pattern("[%^%l%$] %v");
    sink->set_level(SpdlogLevel(minimum));
    return std::make_shared<SpdlogSink>(std::move(sink));
}

std::shared_ptr<LogSink> Log::MakeFileSink(const std::filesystem::path& file, std::uint64_t maxBytes) {
    std::shared_ptr<spdlog::sinks::sink> sink;
    try {
        errno = 0;
        if (maxBytes > 0) {
            sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(),
                                                                          static_cast<std::size_t>(maxBytes), 1);
        } else {
            sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(file.string());
        }
    } catch (const spdlog::spdlog_ex&) {
        throw std::runtime_error("log file: cannot open " + file.string() + ": " +
                                 std::strerror(errno != 0 ? errno : EACCES));
    }
    return std::make_shared<FileSink>(file, std::move(sink));
}

}  // namespace engine

/*
 * Queues entries in memory and lets one thread turn them into lines and write them in batches.
 * Append notes the newest sequence number queued, WriterLoop publishes the newest one handled, and
 * Flush waits for the second to reach the first. mutex_ guards the queue and these counters but is
 * released while a batch is formatted and written, so a slow disk does not hold up Append.
 */
#include "sdk/common/LineFile.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace sdk {
namespace {

// The writer wakes on its own at this interval, so recording never pays for a wake-up.
constexpr auto kWriterInterval = std::chrono::milliseconds(20);

std::string Reason(int error, int otherwise) {
    return std::strerror(error != 0 ? error : otherwise);
}

// A batch reaches the sink as one message that already ends in its newlines: the sink copies it and
// writes it with one call, where a message a line paid for the pattern and a write every line.
class Verbatim final : public spdlog::formatter {
  public:
    void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override {
        dest.append(msg.payload.data(), msg.payload.data() + msg.payload.size());
    }
    std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<Verbatim>(); }
};

}  // namespace

LineFile::LineFile(LineFileOptions options, Format format)
    : options_(std::move(options)), format_(std::move(format)) {
    if (options_.path.empty()) return;
    try {
        // Cleared so that a stale errno from earlier work is not reported as the reason; if it is
        // still 0 after the failure, Reason falls back to EACCES.
        errno = 0;
        if (options_.maxBytes > 0) {
            sink_ = std::make_shared<spdlog::sinks::rotating_file_sink_st>(
                options_.path.string(), static_cast<std::size_t>(options_.maxBytes), 1);
        } else {
            sink_ = std::make_shared<spdlog::sinks::basic_file_sink_st>(options_.path.string());
        }
    } catch (const spdlog::spdlog_ex&) {
        error_ = options_.what + " " + options_.path.string() + " cannot be opened (" + Reason(errno, EACCES) + ")";
        return;
    }
    sink_->set_formatter(std::make_unique<Verbatim>());
    // Started last, once the sink and formatter are in place: the sink is a single-threaded one,
    // and from here on only the writer uses it. A running writer is also what open() reports.
    writer_ = std::thread([this] { WriterLoop(); });
}

LineFile::~LineFile() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

// The entry is formatted later on the writer thread, so it must not change after this call.
void LineFile::Append(std::uint64_t sequence, std::shared_ptr<const void> entry) {
    if (!open()) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(Pending{sequence, std::move(entry)});
    appendedUpTo_ = sequence;
}

void LineFile::Flush() {
    std::unique_lock lock(mutex_);
    if (!open()) return;
    // Entries appended during the wait do not extend it: with 5 queued and 3 written, it ends once
    // writtenUpTo_ reaches 5.
    const std::uint64_t target = appendedUpTo_;
    flushRequested_ = true;
    wake_.notify_all();
    written_.wait(lock, [&] { return writtenUpTo_ >= target; });
}

std::string LineFile::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

std::string LineFile::Write(const std::vector<Pending>& batch) {
    std::string text;
    for (const auto& p : batch) {
        text += format_(p.entry.get());
        text += '\n';
    }
    try {
        const spdlog::details::log_msg msg(spdlog::source_loc{}, spdlog::string_view_t{}, spdlog::level::info,
                                           spdlog::string_view_t(text));
        errno = 0;
        sink_->log(msg);
        errno = 0;
        sink_->flush();
    } catch (const spdlog::spdlog_ex&) {
        return options_.what + " " + options_.path.string() + ": write failed (" + Reason(errno, ENOSPC) + ")";
    }
    return "";
}

void LineFile::WriterLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait_for(lock, kWriterInterval, [&] { return stop_ || flushRequested_; });
        flushRequested_ = false;
        std::vector<Pending> batch;
        batch.swap(pending_);
        // Read under the same lock as the swap. An entry queued during the last write leaves
        // pending_ non-empty, and the loop goes round once more before it ends.
        const bool stopping = stop_;
        lock.unlock();
        std::string failure;
        if (!batch.empty()) {
            failure = Write(batch);
            // Only the first failure of a run is told: ok, fail, fail, ok, fail calls onError
            // twice. The lock is free, so onError may call Append or error(), but Flush would wait
            // for this very thread.
            if (!failure.empty() && !failing_ && options_.onError) options_.onError(failure + options_.whenLost);
            failing_ = !failure.empty();
        }
        lock.lock();
        if (!failure.empty()) error_ = failure;
        // Advances after a failed write too, otherwise Flush would block for good.
        if (!batch.empty()) writtenUpTo_ = batch.back().sequence;
        written_.notify_all();
        if (stopping && pending_.empty()) return;
    }
}

}  // namespace sdk

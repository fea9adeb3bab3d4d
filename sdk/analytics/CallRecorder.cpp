/*
 * Record numbers a call under mutex_ and shares one copy of it between the in-memory deque and the
 * pending list. The writer thread swaps the pending list out, turns it into text and writes it
 * with the mutex released, then locks again to publish the error and the last sequence number
 * handled. Flush sleeps until that number reaches the newest call at the time it was asked. The
 * descriptor, byte count and failing flag are used without the lock because they belong to the
 * writer once it runs.
 */
#include "sdk/analytics/CallRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace sdk {
namespace {

// The writer wakes on its own at this interval, so recording never pays for a wake-up.
constexpr auto kWriterInterval = std::chrono::milliseconds(20);

}  // namespace

CallRecorder::CallRecorder(std::filesystem::path file, std::size_t capacity, std::uint64_t maxFileBytes,
                           ErrorSink onError)
    : file_(std::move(file)),
      capacity_(capacity == 0 ? 1 : capacity),
      maxFileBytes_(maxFileBytes),
      onError_(std::move(onError)) {
    // Leaving writer_ unstarted is what marks the recorder as memory-only: Record then queues
    // nothing and Flush returns at once.
    if (file_.empty()) return;
    error_ = OpenFile();
    if (!error_.empty()) return;
    writer_ = std::thread([this] { WriterLoop(); });
}

CallRecorder::~CallRecorder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // The join must come before the close, since the writer's last batch still uses fd_.
    if (writer_.joinable()) writer_.join();
    if (fd_ >= 0) ::close(fd_);
}

std::string CallRecorder::OpenFile() {
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        return "analytics record file " + file_.string() + " cannot be opened (" + std::strerror(errno) + ")";
    }
    // An existing file is continued, so its present size counts towards the limit from the start.
    fileBytes_ = S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
    return "";
}

std::string CallRecorder::Append(const std::string& text) {
    // With a limit of 100 and 80 bytes in the file, a batch of 20 still fits but one of 30 rotates
    // first. A batch larger than the limit goes whole into an empty file, because rotating that
    // would gain nothing.
    if (fd_ >= 0 && maxFileBytes_ > 0 && fileBytes_ > 0 && fileBytes_ + text.size() > maxFileBytes_) {
        // A failed rename keeps the full file open: it grows past the limit rather than lose calls.
        const std::string previous = file_.string() + ".1";
        if (std::rename(file_.c_str(), previous.c_str()) == 0) {
            ::close(fd_);
            if (std::string error = OpenFile(); !error.empty()) return error;
        }
    }
    // No descriptor here means that reopening failed after an earlier rotation, so each later
    // batch tries again.
    if (fd_ < 0) {
        if (std::string error = OpenFile(); !error.empty()) return error;
    }
    for (std::string_view rest = text; !rest.empty();) {
        // write may take just part of the text, so the loop continues with the remainder.
        const ssize_t written = ::write(fd_, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            return "analytics record file " + file_.string() + ": write failed (" +
                   std::strerror(written < 0 ? errno : ENOSPC) + ")";
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
        fileBytes_ += static_cast<std::uint64_t>(written);
    }
    return "";
}

std::uint64_t CallRecorder::Record(ServiceCall call) {
    auto shared = std::make_shared<ServiceCall>(std::move(call));
    std::lock_guard lock(mutex_);
    // Numbering and queueing share one lock, which keeps pending_ in sequence order; the writer
    // relies on its last element having the highest number.
    shared->sequence = ++sequence_;
    memory_.push_back(shared);
    // A call dropped from memory before it is written survives through the pointer in pending_.
    if (memory_.size() > capacity_) memory_.pop_front();
    if (writer_.joinable()) pending_.push_back(std::move(shared));
    return sequence_;
}

std::vector<ServiceCall> CallRecorder::Calls() const {
    std::lock_guard lock(mutex_);
    std::vector<ServiceCall> out;
    out.reserve(memory_.size());
    for (const auto& c : memory_) out.push_back(*c);
    return out;
}

std::uint64_t CallRecorder::Count() const {
    std::lock_guard lock(mutex_);
    return sequence_;
}

void CallRecorder::Flush() {
    std::unique_lock lock(mutex_);
    if (!writer_.joinable()) return;
    // Fixing the target now keeps calls recorded later by other threads from prolonging the wait.
    const std::uint64_t target = sequence_;
    flushRequested_ = true;
    wake_.notify_all();
    written_.wait(lock, [&] { return writtenUpTo_ >= target || !writer_.joinable(); });
}

std::string CallRecorder::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void CallRecorder::WriterLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait_for(lock, kWriterInterval, [&] { return stop_ || flushRequested_; });
        flushRequested_ = false;
        std::vector<std::shared_ptr<const ServiceCall>> batch;
        batch.swap(pending_);
        // Read together with the swap: if stop_ is set during the write below, the loop makes
        // another pass and picks up calls queued meanwhile.
        const bool stopping = stop_;
        lock.unlock();
        std::string text;
        for (const auto& call : batch) {
            text += ToJsonLine(*call);
            text += '\n';
        }
        std::string failure;
        if (!text.empty()) {
            failure = Append(text);
            // The sink runs unlocked, so it may call Record or error(), but calling Flush from it
            // would leave the writer waiting for itself.
            if (!failure.empty() && !failing_ && onError_)
                onError_(failure + "; calls are missing from the record");
            failing_ = !failure.empty();
        }
        lock.lock();
        if (!failure.empty()) error_ = failure;
        // Moves on after a failed write too, so Flush cannot hang on a broken file.
        if (!batch.empty()) writtenUpTo_ = batch.back()->sequence;
        written_.notify_all();
        if (stopping && pending_.empty()) return;
    }
}

}  // namespace sdk

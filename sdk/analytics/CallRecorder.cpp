#include "sdk/analytics/CallRecorder.h"

#include <cerrno>
#include <chrono>
#include <cstring>

namespace sdk {
namespace {

// The writer wakes on its own at this interval, so recording never pays for a wake-up.
constexpr auto kWriterInterval = std::chrono::milliseconds(20);

}  // namespace

CallRecorder::CallRecorder(std::filesystem::path file, std::size_t capacity)
    : file_(std::move(file)), capacity_(capacity == 0 ? 1 : capacity) {
    if (file_.empty()) return;
    out_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) {
        error_ =
            "analytics record file " + file_.string() + " cannot be opened (" + std::strerror(errno) + ")";
        return;
    }
    writer_ = std::thread([this] { WriterLoop(); });
}

CallRecorder::~CallRecorder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

std::uint64_t CallRecorder::Record(ServiceCall call) {
    auto shared = std::make_shared<ServiceCall>(std::move(call));
    std::lock_guard lock(mutex_);
    shared->sequence = ++sequence_;
    memory_.push_back(shared);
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
        const bool stopping = stop_;
        lock.unlock();
        std::string text;
        for (const auto& call : batch) {
            text += ToJsonLine(*call);
            text += '\n';
        }
        bool failed = false;
        if (!text.empty()) {
            out_.write(text.data(), static_cast<std::streamsize>(text.size()));
            out_.flush();
            failed = !out_;
        }
        lock.lock();
        if (failed && error_.empty()) error_ = "analytics record file " + file_.string() + ": write failed";
        if (!batch.empty()) writtenUpTo_ = batch.back()->sequence;
        written_.notify_all();
        if (stopping && pending_.empty()) return;
    }
}

}  // namespace sdk

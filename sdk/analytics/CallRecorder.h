#pragma once
// Keeps what the analytics service received: the newest calls in memory for tests and automation, and
// every call appended as one JSON line to a file by a writer thread, so the caller never waits on disk.

#include "sdk/analytics/ServiceCall.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdk {

class CallRecorder {
  public:
    // file: where the JSON lines go (appended; empty keeps calls in memory only). capacity: how many of
    // the newest calls memory keeps. A file that cannot be opened leaves the recorder memory-only and
    // error() saying why.
    CallRecorder(std::filesystem::path file, std::size_t capacity);
    // Writes what is still pending, then joins the writer.
    ~CallRecorder();
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    // Numbers the call and keeps it; any thread. Returns its sequence number.
    std::uint64_t Record(ServiceCall call);

    // The calls still held in memory, oldest first; any thread.
    std::vector<ServiceCall> Calls() const;
    // Calls received so far, including those memory no longer holds.
    std::uint64_t Count() const;
    // Blocks until every call recorded so far is in the file (returns at once without a file).
    void Flush();

    const std::filesystem::path& file() const { return file_; }
    // Why the file is not written, or empty.
    std::string error() const;

  private:
    void WriterLoop();

    std::filesystem::path file_;
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::deque<std::shared_ptr<const ServiceCall>> memory_;
    std::vector<std::shared_ptr<const ServiceCall>> pending_;
    std::uint64_t sequence_ = 0;
    std::uint64_t writtenUpTo_ = 0;
    bool flushRequested_ = false;
    bool stop_ = false;
    std::string error_;
    std::ofstream out_;
    std::thread writer_;
};

}  // namespace sdk

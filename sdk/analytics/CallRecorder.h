#pragma once
// Keeps what the analytics service received: the newest calls in memory for tests and automation, and
// every call appended as one JSON line to a file by a writer thread, so the caller never waits on disk.
// The file is kept to a size limit: past it, FILE becomes FILE.1 (replacing the one before) and a new
// FILE starts.

#include "sdk/analytics/ServiceCall.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdk {

class CallRecorder {
  public:
    static constexpr std::uint64_t kDefaultMaxFileBytes = 5 * 1024 * 1024;
    // Told why the file failed, on the writer thread: once when it cannot be written, again only after
    // a write worked in between.
    using ErrorSink = std::function<void(const std::string& message)>;

    // file: where the JSON lines go (appended; empty keeps calls in memory only). capacity: how many of
    // the newest calls memory keeps. maxFileBytes: the size at which the file rotates (0: never). A file
    // that cannot be opened leaves the recorder memory-only and error() saying why.
    CallRecorder(std::filesystem::path file, std::size_t capacity,
                 std::uint64_t maxFileBytes = kDefaultMaxFileBytes, ErrorSink onError = {});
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
    // Why the file is not written (or the last write failed), or empty.
    std::string error() const;

  private:
    void WriterLoop();
    // Writer thread: appends text, rotating first when it would pass the limit; "" or why it failed.
    std::string Append(const std::string& text);
    // Opens file_ for appending into fd_; "" or why it failed.
    std::string OpenFile();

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
    // The writer thread's alone once it runs.
    std::uint64_t maxFileBytes_;
    ErrorSink onError_;
    int fd_ = -1;
    std::uint64_t fileBytes_ = 0;
    bool failing_ = false;
    std::thread writer_;
};

}  // namespace sdk

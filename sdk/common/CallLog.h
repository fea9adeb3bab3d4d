#pragma once
// What a stand-in was told and what it answered, in order, for tests and automation: every entry is
// numbered (and stamped with the service's time when the entry has one), the newest are kept in memory,
// and, given a file, each is also appended there as one line by a writer thread (see LineFile).
// Entry has a std::uint64_t `sequence` (1 for the first) and may have a double `time`.

#include "sdk/common/LineFile.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

template <typename Entry>
class CallLog {
  public:
    struct Options {
        std::size_t capacity = 1000;    // the newest entries memory keeps (at least 1)
        std::function<double()> clock = {};  // the service's time for `time`, read under the log's lock
        LineFileOptions file = {};      // no path: memory only
        std::string (*format)(const Entry&) = nullptr;  // the entry's line in the file
    };

    explicit CallLog(Options options)
        : clock_(std::move(options.clock)), capacity_(options.capacity == 0 ? 1 : options.capacity) {
        if (!options.file.path.empty()) {
            file_.emplace(std::move(options.file), [format = options.format](const void* entry) {
                return format ? format(*static_cast<const Entry*>(entry)) : std::string();
            });
        }
    }

    // Numbers, stamps and keeps the entry; any thread. Returns its sequence number.
    std::uint64_t Record(Entry entry) {
        auto shared = std::make_shared<Entry>(std::move(entry));
        std::lock_guard lock(mutex_);
        if constexpr (requires { shared->time = 0.0; }) {
            if (clock_) shared->time = clock_();  // under the lock: times never go back along the sequence
        }
        shared->sequence = ++sequence_;
        if (file_ && file_->open()) file_->Append(sequence_, shared);
        memory_.push_back(std::move(shared));
        if (memory_.size() > capacity_) memory_.pop_front();
        return sequence_;
    }

    // Oldest first; any thread.
    std::vector<Entry> Calls() const {
        std::lock_guard lock(mutex_);
        std::vector<Entry> out;
        out.reserve(memory_.size());
        for (const auto& e : memory_) out.push_back(*e);
        return out;
    }
    // Entries recorded so far, including those memory no longer holds.
    std::uint64_t Count() const {
        std::lock_guard lock(mutex_);
        return sequence_;
    }

    // Blocks until every entry recorded so far is in the file (at once without one).
    void Flush() {
        if (file_) file_->Flush();
    }
    // Why the file is not written (or the last write failed), or empty.
    std::string error() const { return file_ ? file_->error() : std::string(); }

  private:
    const std::function<double()> clock_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<std::shared_ptr<const Entry>> memory_;
    std::uint64_t sequence_ = 0;
    std::optional<LineFile> file_;
};

}  // namespace sdk

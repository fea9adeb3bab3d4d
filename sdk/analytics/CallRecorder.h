#pragma once
// Keeps what the analytics service received: the newest calls in memory for tests and automation, and
// every call appended as one JSON line to a file by a writer thread, so the caller never waits on disk.
// The file is kept to a size limit: past it, it rotates (see sdk::LineFile).

#include "sdk/analytics/ServiceCall.h"
#include "sdk/common/CallLog.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace sdk {

class CallRecorder : public CallLog<ServiceCall> {
  public:
    static constexpr std::uint64_t kDefaultMaxFileBytes = 5 * 1024 * 1024;
    // Told why the file failed, on the writer thread: once when it cannot be written, again only after
    // a write worked in between.
    using ErrorSink = std::function<void(const std::string& message)>;

    // file: where the JSON lines go (appended; empty keeps calls in memory only). capacity: how many of
    // the newest calls memory keeps. maxFileBytes: the size at which the file rotates (0: never). A file
    // that cannot be opened leaves the recorder memory-only and error() saying why.
    CallRecorder(std::filesystem::path file, std::size_t capacity,
                 std::uint64_t maxFileBytes = kDefaultMaxFileBytes, ErrorSink onError = {})
        : CallLog({.capacity = capacity,
                   .file = {.path = std::move(file),
                            .maxBytes = maxFileBytes,
                            .what = "analytics record file",
                            .onError = std::move(onError),
                            .whenLost = "; calls are missing from the record"},
                   .format = &ToJsonLine}) {}
};

}  // namespace sdk

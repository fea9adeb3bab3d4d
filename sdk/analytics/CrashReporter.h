#pragma once
// The crash-reporting part of the service: log lines attached to the next report, non-fatal exception
// reports, custom keys, the user id and the collection switch. Every call is recorded as it arrives.

#include "sdk/analytics/ServiceCall.h"

#include <atomic>
#include <string>

namespace sdk {

class CallRecorder;

class CrashReporter {
  public:
    explicit CrashReporter(CallRecorder& recorder) : recorder_(recorder) {}

    // Any thread.
    void Log(std::string message);
    // A non-fatal report: the exception's type name and its message.
    void RecordException(std::string typeName, std::string message);
    void SetCustomKey(std::string key, std::string value);
    void SetUserId(std::string userId);
    void SetCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return enabled_.load(std::memory_order_relaxed); }

  private:
    void Record(ServiceCallKind kind, std::string name, std::string value);

    CallRecorder& recorder_;
    std::atomic<bool> enabled_{true};
};

}  // namespace sdk

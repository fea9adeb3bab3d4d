#pragma once
// The analytics part of the service: events with parameters, user properties, the user id and the
// collection switch. Every call is recorded as it arrives; names and values are taken as given.

#include "sdk/analytics/AnalyticsTypes.h"

#include <atomic>
#include <string>
#include <vector>

namespace sdk {

class CallRecorder;

class AnalyticsClient {
  public:
    explicit AnalyticsClient(CallRecorder& recorder) : recorder_(recorder) {}

    // Any thread.
    void LogEvent(std::string name, std::vector<Parameter> parameters = {});
    void SetUserProperty(std::string name, std::string value);
    void SetUserId(std::string userId);
    // Off: later events and properties are still recorded, marked as not collected.
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return enabled_.load(std::memory_order_relaxed); }

  private:
    CallRecorder& recorder_;
    std::atomic<bool> enabled_{true};
};

}  // namespace sdk

#pragma once
// The service's own log lines, passed to the app's callback when at or above the level the app set.

#include "sdk/analytics/AnalyticsTypes.h"

#include <atomic>
#include <functional>
#include <string_view>
#include <utility>

namespace sdk {

class ServiceLogger {
  public:
    using Sink = std::function<void(ServiceLogLevel level, std::string_view line)>;

    explicit ServiceLogger(Sink sink) : sink_(std::move(sink)) {}

    // Any thread.
    void SetLevel(ServiceLogLevel level) { level_.store(level, std::memory_order_relaxed); }
    ServiceLogLevel level() const { return level_.load(std::memory_order_relaxed); }
    // Any thread; the sink must be safe to call from the worker thread.
    void Write(ServiceLogLevel level, std::string_view line) const {
        if (sink_ && level >= level_.load(std::memory_order_relaxed)) sink_(level, line);
    }

  private:
    Sink sink_;
    std::atomic<ServiceLogLevel> level_{ServiceLogLevel::Info};
};

}  // namespace sdk

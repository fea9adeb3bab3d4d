#pragma once
// How the analytics service stand-in behaves: the dependency check's answer and delay, the outcome of
// topic operations, where calls are recorded and which clock its worker thread follows.

#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/analytics/CallRecorder.h"
#include "sdk/analytics/ServiceLogger.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace sdk {

struct AnalyticsConfig {
    // The dependency check answers this status after this many seconds of service time; a negative
    // delay holds the answer until SetDependencyOutcome gives one.
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    double dependencyDelaySeconds = 0.5;
    // Delay of every other completion: installation id, topic operations, token and message delivery.
    double taskDelaySeconds = 0.0;
    // Outcome of topic (un)subscriptions until SetTopicOutcome changes it, with the message of a failure.
    TaskResult topicOutcome{TaskOutcome::Succeeded, TaskError{0, "topic operation failed"}};
    // The installation id to hand out; empty: a random one for this service object.
    std::string installationId;
    // Where every received call is appended as a JSON line; empty: memory only. Past recordFileMaxBytes
    // it becomes FILE.1 and a new file starts (0: never).
    std::filesystem::path recordFile;
    std::uint64_t recordFileMaxBytes = CallRecorder::kDefaultMaxFileBytes;
    // How many of the newest calls memory keeps.
    std::size_t memoryCapacity = 10000;
    // True: the worker's time moves only through AnalyticsService::AdvanceTime (see sdk::Worker).
    bool drivenClock = false;
    // The service's own log lines; called on the worker thread too.
    ServiceLogger::Sink log;
};

}  // namespace sdk

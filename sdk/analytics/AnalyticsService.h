#pragma once
// Local stand-in for the analytics, crash-reporting, installation-id and push-messaging service SDK.
// One object is the service's default app: it answers the dependency check and the installation id on
// its worker thread and hands out the analytics, crash and messaging parts. Every call it receives is
// kept in memory and appended to a JSON-lines file (see CallRecorder).

#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/AnalyticsConfig.h"
#include "sdk/analytics/CallRecorder.h"
#include "sdk/analytics/CrashReporter.h"
#include "sdk/analytics/MessagingClient.h"
#include "sdk/analytics/ServiceLogger.h"
#include "sdk/common/Worker.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace sdk {

class AnalyticsService {
  public:
    using DependencyCallback = std::function<void(DependencyStatus status)>;
    using InstallationIdCallback = std::function<void(const std::string& id)>;

    explicit AnalyticsService(AnalyticsConfig config = {});
    // Joins the worker first: completions not yet delivered are dropped, none runs afterwards.
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Checks (and would fix) what the service needs on the device; done runs on the worker thread with
    // the configured status after the configured delay. Any thread.
    void CheckAndFixDependencies(DependencyCallback done);
    // The installation id, delivered on the worker thread. Any thread.
    void GetInstallationId(InstallationIdCallback done);
    // How verbose the service's own log is. Any thread.
    void SetLogLevel(ServiceLogLevel level);

    AnalyticsClient& analytics() { return analytics_; }
    CrashReporter& crashes() { return crashes_; }
    MessagingClient& messaging() { return messaging_; }

    // Test and automation controls.
    // Chooses the answer of dependency checks; a check still waiting is re-armed to answer delaySeconds
    // from now (negative: held). Any thread.
    void SetDependencyOutcome(DependencyStatus status, double delaySeconds);
    DependencyStatus dependencyStatus() const;
    // Whether a dependency check was asked and has not been answered yet.
    bool dependencyCheckPending() const;
    // Driven clock: moves service time on and returns once every completion due by then was delivered.
    // Call once per frame from the main thread.
    void AdvanceTime(double nowSeconds) { worker_.AdvanceTime(nowSeconds); }
    // Delivers (driven) or waits for (steady) every completion due now. False on timeout.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        return worker_.WaitIdle(timeout);
    }
    double Now() const { return worker_.Now(); }

    // What the service received, oldest first (the newest memoryCapacity calls).
    std::vector<ServiceCall> Calls() const { return recorder_.Calls(); }
    CallRecorder& recorder() { return recorder_; }
    const std::string& installationId() const { return installationId_; }

  private:
    void ArmDependencyCheckLocked();
    void AnswerDependencyCheck(std::uint64_t generation);

    // The destructor stops the worker before any member goes, so no task outlives what it uses.
    ServiceLogger log_;
    CallRecorder recorder_;
    AnalyticsClient analytics_;
    CrashReporter crashes_;
    const std::string installationId_;
    const double taskDelay_;

    mutable std::mutex mutex_;
    DependencyStatus dependencyStatus_;
    double dependencyDelay_;
    std::vector<DependencyCallback> pendingChecks_;
    std::uint64_t checkGeneration_ = 0;

    Worker worker_;
    MessagingClient messaging_;
};

}  // namespace sdk

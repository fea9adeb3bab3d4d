#include "sdk/analytics/AnalyticsService.h"

#include <random>

namespace sdk {
namespace {

// A random 22-character id from the URL-safe alphabet, the shape installation ids commonly have.
std::string RandomInstallationId() {
    // 64 characters, matching the pick range 0 to 63; the string's closing null at index 64 is
    // never chosen.
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::random_device device;
    std::mt19937_64 engine((static_cast<std::uint64_t>(device()) << 32) ^ device());
    std::uniform_int_distribution<int> pick(0, 63);
    std::string id(22, ' ');
    for (char& c : id) c = kAlphabet[pick(engine)];
    return id;
}

}  // namespace

AnalyticsService::AnalyticsService(AnalyticsConfig config)
    : log_(std::move(config.log)),
      recorder_(std::move(config.recordFile), config.memoryCapacity, config.recordFileMaxBytes,
                [this](const std::string& message) { log_.Write(ServiceLogLevel::Error, message); }),
      analytics_(recorder_),
      crashes_(recorder_),
      installationId_(config.installationId.empty() ? RandomInstallationId() : config.installationId),
      taskDelay_(config.taskDelaySeconds),
      dependencyStatus_(config.dependencyStatus),
      dependencyDelay_(config.dependencyDelaySeconds),
      worker_({.drivenClock = config.drivenClock, .name = "analytics service"}),
      messaging_(recorder_, worker_, log_, config.topicOutcome, config.taskDelaySeconds) {
    if (!recorder_.error().empty()) log_.Write(ServiceLogLevel::Error, recorder_.error());
}

AnalyticsService::~AnalyticsService() {
    worker_.Stop();
}

void AnalyticsService::CheckAndFixDependencies(DependencyCallback done) {
    ServiceCall call;
    call.kind = ServiceCallKind::CheckDependencies;
    recorder_.Record(std::move(call));
    std::lock_guard lock(mutex_);
    pendingChecks_.push_back(std::move(done));
    ArmDependencyCheckLocked();
}

void AnalyticsService::ArmDependencyCheckLocked() {
    // Raised even when the answer is then held, which cancels a timer already running. One timer
    // serves all waiting checks: with a delay of 0.5, checks at 0.0 and 0.3 are both answered at
    // 0.8, as the task due at 0.5 finds a newer generation.
    const std::uint64_t generation = ++checkGeneration_;
    if (dependencyDelay_ < 0.0) return;  // held until an outcome is given
    worker_.Post(dependencyDelay_, [this, generation] { AnswerDependencyCheck(generation); });
}

void AnalyticsService::AnswerDependencyCheck(std::uint64_t generation) {
    std::vector<DependencyCallback> callbacks;
    DependencyStatus status;
    {
        std::lock_guard lock(mutex_);
        if (generation != checkGeneration_) return;  // re-armed since
        // Taken out under the lock and called after it is released, so a callback may ask for
        // another check; that one joins the emptied queue and gets its own timer.
        callbacks.swap(pendingChecks_);
        status = dependencyStatus_;
    }
    log_.Write(status == DependencyStatus::Available ? ServiceLogLevel::Info : ServiceLogLevel::Error,
               "dependency check: " + std::string(ToString(status)));
    for (auto& callback : callbacks) {
        if (callback) callback(status);
    }
}

void AnalyticsService::SetDependencyOutcome(DependencyStatus status, double delaySeconds) {
    std::lock_guard lock(mutex_);
    dependencyStatus_ = status;
    dependencyDelay_ = delaySeconds;
    // With nothing waiting, the new outcome is only stored for the next check.
    if (!pendingChecks_.empty()) ArmDependencyCheckLocked();
}

DependencyStatus AnalyticsService::dependencyStatus() const {
    std::lock_guard lock(mutex_);
    return dependencyStatus_;
}

bool AnalyticsService::dependencyCheckPending() const {
    std::lock_guard lock(mutex_);
    return !pendingChecks_.empty();
}

void AnalyticsService::GetInstallationId(InstallationIdCallback done) {
    ServiceCall call;
    call.kind = ServiceCallKind::GetInstallationId;
    recorder_.Record(std::move(call));
    // The task reads installationId_ without the lock, which works because it is const and set at
    // construction.
    worker_.Post(taskDelay_, [this, done = std::move(done)] {
        if (done) done(installationId_);
    });
}

void AnalyticsService::SetLogLevel(ServiceLogLevel level) {
    log_.SetLevel(level);
    ServiceCall call;
    call.kind = ServiceCallKind::SetLogLevel;
    call.value = std::string(ToString(level));
    recorder_.Record(std::move(call));
}

}  // namespace sdk

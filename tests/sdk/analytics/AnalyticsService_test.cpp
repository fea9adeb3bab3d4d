// The service stand-in answers on its worker thread with the configured outcomes and records every call.
#include "sdk/analytics/AnalyticsService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace sdk {
namespace {

// Builds a configuration whose time starts at 0 and moves only through AdvanceTime. A negative
// delay holds the dependency check until an outcome is set.
AnalyticsConfig Driven(double dependencyDelay) {
    AnalyticsConfig config;
    config.drivenClock = true;
    config.dependencyDelaySeconds = dependencyDelay;
    config.installationId = "install-1";
    return config;
}

// Collects what a callback got on the worker thread, for the main thread to read after an advance.
template <typename T>
struct Captured {
    // Guards value and thread, which the worker writes. The tests read thread without the lock,
    // but only after an advance has returned and the value was seen.
    std::mutex mutex;
    // Empty until the callback has run, which tells "not called yet" from any value it could
    // deliver.
    std::optional<T> value;
    std::thread::id thread;
    void Set(T v) {
        std::lock_guard lock(mutex);
        value = std::move(v);
        thread = std::this_thread::get_id();
    }
    std::optional<T> Get() {
        std::lock_guard lock(mutex);
        return value;
    }
};

TEST(AnalyticsService, DependencyCheckAnswersTheConfiguredStatusAfterTheDelayOnTheWorker) {
    struct Case {
        DependencyStatus status;
    };
    for (const Case c :
         {Case{DependencyStatus::Available}, Case{DependencyStatus::UnavailableUpdateRequired}}) {
        // Each status gets a new service, so the clock starts at 0 again and the same two times
        // work for both.
        AnalyticsConfig config = Driven(0.5);
        config.dependencyStatus = c.status;
        AnalyticsService service(config);
        Captured<DependencyStatus> got;
        service.CheckAndFixDependencies([&](DependencyStatus s) { got.Set(s); });
        // Just short of the 0.5 s delay the check is still pending; reaching exactly 0.5 is enough
        // to answer it.
        service.AdvanceTime(0.49);
        EXPECT_FALSE(got.Get().has_value());
        EXPECT_TRUE(service.dependencyCheckPending());
        service.AdvanceTime(0.5);
        ASSERT_TRUE(got.Get().has_value());
        EXPECT_EQ(*got.Get(), c.status);
        EXPECT_NE(got.thread, std::this_thread::get_id());
        EXPECT_FALSE(service.dependencyCheckPending());
    }
}

TEST(AnalyticsService, HeldCheckWaitsForAnOutcomeAndReArmsFromThatMoment) {
    AnalyticsService service(Driven(-1.0));
    Captured<DependencyStatus> got;
    service.CheckAndFixDependencies([&](DependencyStatus s) { got.Set(s); });
    service.AdvanceTime(100.0);
    EXPECT_FALSE(got.Get().has_value());
    // The delay counts from this call at time 100, so the answer is due at 100.25. Counted from
    // the request at 0 it would be long overdue and would already arrive at 100.2.
    service.SetDependencyOutcome(DependencyStatus::UnavailableMissing, 0.25);
    service.AdvanceTime(100.2);
    EXPECT_FALSE(got.Get().has_value());
    service.AdvanceTime(100.25);
    // An empty optional never equals a plain value, so this also fails if no answer came.
    EXPECT_EQ(got.Get(), DependencyStatus::UnavailableMissing);
}

TEST(AnalyticsService, InstallationIdArrivesOnTheWorkerAndCallsAreRecordedInOrder) {
    AnalyticsService service(Driven(0.0));
    Captured<std::string> id;
    service.SetLogLevel(ServiceLogLevel::Verbose);
    service.GetInstallationId([&](const std::string& v) { id.Set(v); });
    service.analytics().LogEvent("e", {{"p", std::int64_t{1}}});
    service.analytics().SetAnalyticsCollectionEnabled(false);
    // Switching collection off does not stop the recording: the event still gets its entry, marked
    // as not collected. The exception after it is recorded too.
    service.analytics().LogEvent("dropped");
    service.crashes().RecordException("std::runtime_error", "boom");
    // Even an answer without delay waits for an advance when the clock is driven.
    EXPECT_FALSE(id.Get().has_value());
    service.AdvanceTime(0.0);
    EXPECT_EQ(id.Get(), "install-1");
    EXPECT_NE(id.thread, std::this_thread::get_id());

    // Calls are listed in the order they were made, not in the order they were answered: the
    // installation id request is entry 1 though its answer came after all the others. Entries 2
    // and 4 are the events on either side of the switch.
    const auto calls = service.Calls();
    std::vector<ServiceCallKind> kinds;
    for (const auto& c : calls) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<ServiceCallKind>{
                         ServiceCallKind::SetLogLevel, ServiceCallKind::GetInstallationId,
                         ServiceCallKind::LogEvent, ServiceCallKind::SetAnalyticsCollection,
                         ServiceCallKind::LogEvent, ServiceCallKind::CrashException}));
    EXPECT_TRUE(calls[2].collected);
    EXPECT_FALSE(calls[4].collected);
    EXPECT_EQ(calls[5].name, "std::runtime_error");
}

TEST(AnalyticsService, TopicOperationsCompleteWithTheOutcomeChosenWhenAsked) {
    AnalyticsService service(Driven(0.0));
    struct Case {
        TaskOutcome outcome;
        bool subscribedAfter;
    };
    // The service is shared by the cases, so success must come last. Its subscription to "news"
    // stays, and would spoil the count of 0 expected after a failure or a cancellation.
    for (const Case c : {Case{TaskOutcome::Failed, false}, Case{TaskOutcome::Cancelled, false},
                         Case{TaskOutcome::Succeeded, true}}) {
        service.messaging().SetTopicOutcome({c.outcome, {7, "network down"}});
        Captured<TaskResult> got;
        service.messaging().Subscribe("news", [&](const TaskResult& r) { got.Set(r); });
        service.messaging().SetTopicOutcome({});  // too late for the request above
        service.AdvanceTime(0.0);
        ASSERT_TRUE(got.Get().has_value());
        EXPECT_EQ(got.Get()->outcome, c.outcome);
        // The configured error is passed on unchanged whatever the outcome, so the same text is
        // expected even for the success.
        EXPECT_EQ(got.Get()->error.FullText(), "MessagingError (code 7): network down");
        EXPECT_EQ(service.messaging().SubscribedTopics().size(), c.subscribedAfter ? 1u : 0u);
    }
}

TEST(AnalyticsService, RemovedListenerIsNotCalledAgain) {
    AnalyticsService service(Driven(0.0));
    // The listeners run while the main thread waits in AdvanceTime, on the worker, so the counters
    // are atomic.
    std::atomic<int> tokens{0};
    std::atomic<int> messages{0};
    const auto tokenId = service.messaging().AddTokenListener([&](const std::string& t) {
        EXPECT_EQ(t, "tok");
        ++tokens;
    });
    service.messaging().AddMessageListener([&](const RemoteMessage& m) {
        EXPECT_EQ(m.from, "sender");
        ++messages;
    });
    service.messaging().DeliverToken("tok");
    service.messaging().DeliverMessage({"sender", "m1"});
    // Delivers the first token and the message while both listeners are registered. Removing the
    // token listener before this advance would leave its first call in doubt.
    service.AdvanceTime(0.0);
    service.messaging().RemoveListener(tokenId);
    // Sent after the removal, so the count must stay at 1 once this delivery has been processed.
    service.messaging().DeliverToken("tok");
    service.AdvanceTime(0.0);
    EXPECT_EQ(tokens.load(), 1);
    EXPECT_EQ(messages.load(), 1);
}

}  // namespace
}  // namespace sdk

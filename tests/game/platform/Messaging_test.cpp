// Push messaging: topic states in the preferences store, the outcome events of (un)subscriptions, and
// tokens and messages reported as analytics events.
#include "PlatformFixture.h"

#include "game/platform/FirebaseMessagingManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

using testing::HasLine;
using testing::PlatformScene;
using Messaging = FirebaseMessagingManager;

TEST(Messaging, UntouchedTopicCountsAsSubscribedAndStatesPersist) {
    {
        // The stored 0 stands for a player who left the topic in an earlier run; start-up must not
        // turn it back into 1.
        PlatformScene s(
            {.seed = [](engine::Preferences& p) { p.SetInt("firebase_messaging_state_main", 0); }});
        // A topic without a stored state counts as subscribed, even before the service is ready.
        EXPECT_TRUE(Messaging::IsSubscribed("never_touched"));
        EXPECT_EQ(s.prefs->GetInt("firebase_messaging_state_main", -1), 0);  // only set when absent
        ASSERT_TRUE(s.RunUntilReady());

        int completed = 0;
        // The event is static and the handler holds a reference to a local counter, so it has to
        // be removed before this block ends.
        const auto token = Messaging::OnUnsubscribeActionComplete.Subscribe([&] { ++completed; });
        Messaging::Unsubscribe("news");
        EXPECT_TRUE(Messaging::IsSubscribed("news"));  // not before the service answered
        // Gives the service's answer time to arrive; only then is the state written and the event
        // raised.
        s.Frames(3);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(Messaging::IsSubscribed("news"));
        // The default of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(s.prefs->GetInt("firebase_messaging_state_news", -1), 0);
        Messaging::OnUnsubscribeActionComplete.Unsubscribe(token);
    }
    // Each scene gets its own empty preferences, so this one has no state for the topic and
    // start-up writes 1.
    PlatformScene fresh;
    EXPECT_EQ(fresh.prefs->GetInt("firebase_messaging_state_main", -1), 1);
}

TEST(Messaging, FailedAndCancelledOperationsRaiseTheirEventAndKeepTheState) {
    struct Case {
        bool subscribe;
        const char* outcome;
        std::string event;
        std::string errorLine;
        // Failures are reported to the crash log, cancellations are not.
        std::vector<std::string> crashLog;
    };
    const Case cases[] = {
        {true,
         "failed",
         "Failed with error: MessagingError (code 0): quota",
         "[error] Subscribe notifications failed! Error: quota",
         {"Subscribe - quota"}},
        {true, "cancelled", "Cancelled", "[error] Subscribe notifications cancelled!", {}},
        {false,
         "failed",
         "Failed with error: MessagingError (code 0): quota",
         "[error] Unsubscribe notifications failed! Error: quota",
         {"Unsubscribe - quota"}},
        {false, "cancelled", "Cancelled", "[error] Unsubscribe notifications cancelled!", {}},
    };
    for (const auto& c : cases) {
        // The error text is set for the cancelled cases too, where it must not show up in the
        // event or the log.
        PlatformScene s(
            {.settings = {std::string("analytics.topicOutcome=") + c.outcome, "analytics.topicError=quota"}});
        ASSERT_TRUE(s.RunUntilReady());
        // Lets the topic subscription made at readiness fail first, so that its report is counted
        // in reportsBefore and not taken for this case's.
        s.Frames(3);
        // Stores the opposite of what a success would write: 0 before subscribing, 1 before
        // unsubscribing. A state changed by mistake would therefore show.
        s.prefs->SetInt("firebase_messaging_state_news", 1 - static_cast<int>(c.subscribe));
        std::vector<std::string> failures;
        // Has to be a reference: the handler must be added to the event the manager raises, and
        // removed from it again.
        auto& failed =
            c.subscribe ? Messaging::OnSubscribeActionFailed : Messaging::OnUnsubscribeActionFailed;
        const auto token = failed.Subscribe([&](const std::string& text) { failures.push_back(text); });
        PlatformScene::TakeLog();
        const std::size_t reportsBefore = s.CrashLog().size();
        if (c.subscribe) {
            Messaging::Subscribe("news");
        } else {
            Messaging::Unsubscribe("news");
        }
        s.Frames(3);
        // The handler writes to a vector local to this round, while the event lives on into the
        // next.
        failed.Unsubscribe(token);
        EXPECT_EQ(failures, (std::vector<std::string>{c.event})) << c.outcome;
        EXPECT_TRUE(HasLine(PlatformScene::TakeLog(), c.errorLine)) << c.errorLine;
        const auto reports = s.CrashLog();
        // Compares only the reports added by this operation, by skipping those counted before it.
        EXPECT_EQ(std::vector<std::string>(reports.begin() + static_cast<std::ptrdiff_t>(reportsBefore),
                                           reports.end()),
                  c.crashLog);
        EXPECT_EQ(s.prefs->GetInt("firebase_messaging_state_news", -1), 1 - static_cast<int>(c.subscribe));
        // The "REMOTE_CONFIG" subscription at readiness failed the same way: its state was never written.
        EXPECT_FALSE(s.prefs->HasKey("firebase_messaging_state_REMOTE_CONFIG"));
    }
}

TEST(Messaging, TokensAndMessagesBecomeEventsOnTheMainThread) {
    PlatformScene s;
    ASSERT_TRUE(s.RunUntilReady());
    s.Frames(2);
    PlatformScene::TakeLog();
    s.service->messaging().DeliverToken("Token.ABC Def");
    s.service->messaging().DeliverMessage({"Sender 7", "m1"});
    s.Frames(3);
    const auto events = s.Calls(sdk::ServiceCallKind::LogEvent);
    // The first event was already logged by start-up and is not examined; the token and the
    // message follow in the order of delivery.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].name, "messaging_token");
    // The value is normalised on its way into the event: "Token.ABC Def" is lower-cased, and its
    // dot and space become "_".
    EXPECT_EQ(events[1].parameters, (std::vector<sdk::Parameter>{{"error", std::string("token_abc_def")}}));
    EXPECT_EQ(events[2].name, "messaging_message");
    // The event carries the sender, not the second field "m1".
    EXPECT_EQ(events[2].parameters, (std::vector<sdk::Parameter>{{"error", std::string("sender_7")}}));
    // The manager keeps the token exactly as delivered; only the event's copy is normalised.
    EXPECT_EQ(s.manager->messagingManager()->registrationToken, "Token.ABC Def");
    const auto log = PlatformScene::TakeLog();
    EXPECT_TRUE(HasLine(log, "[info] Received messaging token!"));
    EXPECT_TRUE(HasLine(log, "[info] Received message from Sender 7"));
}

}  // namespace
}  // namespace game

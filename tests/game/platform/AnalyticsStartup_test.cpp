// Start-up of the analytics service: calls made before readiness wait in the queue and are replayed
// once, in order, after the user id, the app-open event and the "REMOTE_CONFIG" subscription; a failed
// dependency check keeps them queued; the anonymous user id is made once per installation.
#include "PlatformFixture.h"

#include "engine/core/GameObject.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/platform/FirebaseMessagingManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <regex>
#include <thread>

namespace game {
namespace {

using testing::HasLine;
using testing::PlatformScene;
using Kind = sdk::ServiceCallKind;

TEST(AnalyticsStartup, CallsBeforeReadinessReplayOnceInOrderAfterAppOpenAndTopicSubscription) {
    PlatformScene s({.settings = {"analytics.dependencyDelay=-1"}});  // held until the test answers
    // Declared before the subscriptions whose callbacks write to them, so the counters outlive
    // both. The subscription handles are kept in named variables to stay subscribed for the whole
    // test.
    int initialised = 0;
    int done = 0;
    const auto s1 = FirebaseManager::OnFirebaseInitialised.SubscribeScoped([&] { ++initialised; });
    const auto s2 = FirebaseManager::OnFirebaseInitialisationDone.SubscribeScoped([&] { ++done; });

    s.Frames(3);
    FirebaseAnalyticsManager::LogEvent("duz_impression", "slot", "Slot 1");
    FirebaseAnalyticsManager::SetUserProperty("zandel_games_installed", "3");
    FirebaseAnalyticsManager::LogEvent("interstitial_ad_load_failed", "error", 3);
    FirebaseAnalyticsManager::LogError("Feed download failed");
    s.Frames(2);
    // Four calls were made and four entries wait. Frames passing without an answer from the
    // dependency check neither send nor drop them.
    EXPECT_EQ(FirebaseManager::QueueLength(), 4u);
    EXPECT_TRUE(s.Calls(Kind::LogEvent).empty());

    // Answers the held check with success and no further delay, which lets start-up go on.
    s.service->SetDependencyOutcome(sdk::DependencyStatus::Available, 0.0);
    ASSERT_TRUE(s.RunUntilReady());
    // Extra frames after the queue has emptied give a second replay the chance to show up in the
    // sequence below.
    s.Frames(3);

    std::vector<std::string> sequence;
    for (const auto& c : s.service->Calls()) {
        // These calls belong to the start-up handshake, and their position is not part of the
        // order being checked.
        if (c.kind == Kind::CheckDependencies || c.kind == Kind::SetLogLevel ||
            c.kind == Kind::GetInstallationId)
            continue;
        sequence.push_back(std::string(sdk::ToString(c.kind)) + (c.name.empty() ? "" : " " + c.name));
    }
    // The first four entries are start-up's own. The four queued calls then appear as five,
    // because setting a user property also sets a crash-report key of the same name.
    EXPECT_EQ(sequence, (std::vector<std::string>{"set_user_id", "crash_set_user_id", "log_event app_open",
                                                  "subscribe REMOTE_CONFIG", "log_event duz_impression",
                                                  "set_user_property zandel_games_installed",
                                                  "crash_set_custom_key zandel_games_installed",
                                                  "log_event interstitial_ad_load_failed", "crash_log"}));
    // Index 0 is app_open, so the two queued events are at 1 and 2. The text value "Slot 1"
    // arrives normalised as "slot_1", while the number 3 stays a 64-bit integer.
    const auto events = s.Calls(Kind::LogEvent);
    EXPECT_EQ(events[1].parameters, (std::vector<sdk::Parameter>{{"slot", std::string("slot_1")}}));
    EXPECT_EQ(events[2].parameters, (std::vector<sdk::Parameter>{{"error", std::int64_t{3}}}));
    EXPECT_EQ(s.CrashLog(), (std::vector<std::string>{"Feed download failed"}));
    EXPECT_EQ(s.Calls(Kind::SetUserId)[0].value, s.manager->persistantUserId());
    EXPECT_EQ(FirebaseManager::QueueLength(), 0u);
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(FirebaseMessagingManager::IsSubscribed("REMOTE_CONFIG"));
    // The default of -1 tells a key that was never written from a stored state.
    EXPECT_EQ(s.prefs->GetInt("firebase_messaging_state_REMOTE_CONFIG", -1), 1);
    // The log names the installation by its first characters only, and never holds the user id.
    const std::string& installation = s.service->installationId();
    // The fixture emptied the log before building the scene and nothing has taken from it since,
    // so this holds every line from start-up onwards.
    const std::vector<std::string> log = PlatformScene::TakeLog();
    EXPECT_TRUE(HasLine(log, "[info] Firebase initialised successfully! Instance id: " + installation.substr(0, 4) +
                                 "... (" + std::to_string(installation.size()) + " characters)"));
    for (const std::string& line : log) {
        EXPECT_EQ(line.find(installation), std::string::npos) << line;
        EXPECT_EQ(line.find(s.manager->persistantUserId()), std::string::npos) << line;
    }

    // Once ready, calls go straight to the service.
    FirebaseAnalyticsManager::LogEvent("duz_click");
    // No frame runs between the call and this check, so the event cannot have gone through a queue
    // that waits for one.
    EXPECT_EQ(s.EventNames().back(), "duz_click");
}

// The "done" event also fires when the check fails, so it marks the end of the attempt and not
// success; IsInitialised is what tells the two apart.
TEST(AnalyticsStartup, FailedDependencyCheckKeepsEverythingQueued) {
    PlatformScene s({.settings = {"analytics.dependencyStatus=UnavailableMissing"}});
    int done = 0;
    const auto sub = FirebaseManager::OnFirebaseInitialisationDone.SubscribeScoped([&] { ++done; });
    FirebaseAnalyticsManager::LogEvent("first");
    s.Frames(60);
    // This event comes after the failure was reported, the first one before it. Both stay queued,
    // and with the topic subscription the length is 3.
    FirebaseAnalyticsManager::LogEvent("second");
    FirebaseMessagingManager::Subscribe("news");
    s.Frames(5);

    EXPECT_EQ(done, 1);
    EXPECT_FALSE(FirebaseManager::IsInitialised());
    EXPECT_EQ(s.manager->app(), nullptr);
    EXPECT_EQ(FirebaseManager::QueueLength(), 3u);
    EXPECT_TRUE(s.Calls(Kind::LogEvent).empty());
    EXPECT_TRUE(s.Calls(Kind::Subscribe).empty());
    EXPECT_TRUE(HasLine(PlatformScene::TakeLog(),
                        "[error] Could not resolve all firebase dependencies: UnavailableMissing"));
}

TEST(AnalyticsStartup, UserIdIsMadeOnceAndKeptAcrossRuns) {
    std::string firstId;
    {
        PlatformScene s;
        firstId = s.manager->persistantUserId();
        EXPECT_TRUE(s.manager->isFirstSession());
        // The pattern of a random version 4 UUID: the third group starts with 4 and the fourth
        // with 8, 9, a or b.
        EXPECT_TRUE(std::regex_match(
            firstId, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << firstId;
        EXPECT_EQ(s.prefs->GetString("firebase_user_id"), firstId);
    }
    // The first scene has been destroyed at the end of its block. The instance must be cleared by
    // then, or the next scene's manager would count as a second one.
    EXPECT_EQ(FirebaseManager::instance.Get(), nullptr);
    // Each scene has its own in-memory preferences, so the id is seeded by hand to stand for a
    // later run. Seeding happens before the manager is added, and finding the id there makes this
    // not a first session.
    PlatformScene again({.seed = [&](engine::Preferences& p) { p.SetString("firebase_user_id", firstId); }});
    EXPECT_EQ(again.manager->persistantUserId(), firstId);
    EXPECT_FALSE(again.manager->isFirstSession());
    // With no identifier set a fixed fallback is returned; once set, its dots become underscores
    // so that it can be used in a path.
    EXPECT_EQ(again.manager->GetPathFriendlyIdentifier(), "unique_game_id");
    again.manager->uniqueGameIdentifier = "com.zandel.drive";
    EXPECT_EQ(again.manager->GetPathFriendlyIdentifier(), "com_zandel_drive");
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The timestamp is in whole seconds since the Unix epoch; the tolerance of 2 allows for the
    // clock moving on between the two readings.
    EXPECT_NEAR(static_cast<double>(again.manager->GetTimestamp()), static_cast<double>(now), 2.0);
}

TEST(AnalyticsStartup, ASecondBootstrapStaysInertSoTheServiceStartsOnce) {
    PlatformScene s;
    // Added after the fixture has started its own manager, so the first one already holds the
    // instance.
    FirebaseManager& second = s.scene.CreateObject("Firebase2").AddComponent<FirebaseManager>();
    ASSERT_TRUE(s.RunUntilReady());
    s.Frames(3);
    EXPECT_EQ(FirebaseManager::instance.Get(), s.manager);
    // The inert manager does not add the analytics component to its object, and the single
    // dependency check and single app_open below show that it started nothing either.
    EXPECT_EQ(second.gameObject().GetComponent<FirebaseAnalyticsManager>(), nullptr);
    EXPECT_EQ(s.Calls(Kind::CheckDependencies).size(), 1u);
    EXPECT_EQ(s.EventNames(), (std::vector<std::string>{"app_open"}));
}

TEST(AnalyticsStartup, ReadinessMayBeAskedFromAnotherThreadWhileScenesComeAndGo) {
    std::atomic<bool> stop{false};
    std::atomic<bool> sawReady{false};
    // Polls from a second thread without pause, so its reads overlap the creation and destruction
    // of the scenes in the loop below.
    std::thread reader([&] {
        while (!stop.load()) {
            if (FirebaseManager::IsInitialised()) sawReady = true;
        }
    });
    for (int run = 0; run < 2; ++run) {
        PlatformScene s;
        // Readiness is asked through a static call, so this shows that nothing carries over from
        // the scene of the run before.
        EXPECT_FALSE(FirebaseManager::IsInitialised()) << "run " << run << " starts unready";
        ASSERT_TRUE(s.RunUntilReady());
        EXPECT_TRUE(s.manager->isInitialised());
        while (!sawReady.load()) std::this_thread::yield();  // the reader saw it too
    }
    EXPECT_FALSE(FirebaseManager::IsInitialised()) << "no instance, no readiness";
    // The reader loops until this flag is set, so it has to come before the join, which would
    // otherwise never return.
    stop = true;
    reader.join();
}

}  // namespace
}  // namespace game

// The in-app review stand-in: requests and launches answered on its worker thread, the panel a launch
// opens and closes, the errors of bad tokens and configured failures, and many threads at once.
#include "sdk/review/ReviewService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace sdk {
namespace {

using ::testing::ElementsAre;
using Kind = ReviewEventKind;

// A driven service: nothing answers until the test moves its time.
ReviewService Driven(ReviewConfig config = {}) {
    // Set here so that it overrides whatever clock the caller's config asked for.
    config.drivenClock = true;
    return ReviewService(std::move(config));
}

// Reduces the history to its kinds, in order, so a test can compare the whole sequence in one
// line.
std::vector<Kind> Kinds(const ReviewService& service) {
    std::vector<Kind> out;
    for (const ReviewEvent& e : service.History()) out.push_back(e.kind);
    return out;
}

// The answers a test waits for, written on the worker thread.
struct Answers {
    std::mutex mutex;
    // Empty means not answered yet, which differs from an answer of None.
    std::optional<ReviewError> requestError;
    ReviewToken token;
    std::optional<ReviewError> launchError;
    std::thread::id thread;

    ReviewService::RequestCallback OnRequest() {
        return [this](ReviewError error, ReviewToken t) {
            std::lock_guard lock(mutex);
            requestError = error;
            token = t;
            thread = std::this_thread::get_id();
        };
    }
    ReviewService::LaunchCallback OnLaunch() {
        return [this](ReviewError error) {
            std::lock_guard lock(mutex);
            launchError = error;
            thread = std::this_thread::get_id();
        };
    }
};

// A token from a service whose requests succeed, with time moved to now.
ReviewToken RequestToken(ReviewService& service, double now) {
    // This is a local that the callback points to, so the answer has to arrive before the return.
    // That makes now a precondition: it must reach the request's delay.
    Answers answers;
    service.RequestReviewFlow(answers.OnRequest());
    service.AdvanceTime(now);
    return answers.token;
}

TEST(ReviewServiceTest, ARequestAnswersOnTheWorkerAfterItsDelayWithATokenOrTheConfiguredError) {
    for (const ReviewError error : {ReviewError::None, ReviewError::ServiceUnavailable,
                                    ReviewError::NetworkError, ReviewError::InternalError}) {
        // The request is made at time 0 with a delay of 0.5, so 0.4 is too early and 0.5 is
        // exactly due.
        ReviewService service = Driven({.requestError = error, .requestDelaySeconds = 0.5});
        Answers answers;
        service.RequestReviewFlow(answers.OnRequest());
        service.AdvanceTime(0.4);
        EXPECT_FALSE(answers.requestError) << ToString(error) << ": not before its delay";
        service.AdvanceTime(0.5);
        // An unanswered request holds no value and so differs from every error, None included; the
        // test then stops here.
        ASSERT_EQ(answers.requestError, error);
        EXPECT_EQ(answers.token.valid(), error == ReviewError::None) << ToString(error);
        EXPECT_NE(answers.thread, std::this_thread::get_id());
        EXPECT_THAT(Kinds(service), ElementsAre(Kind::RequestAsked, Kind::RequestAnswered));
        EXPECT_EQ(service.History().back().error, error);
    }
}

TEST(ReviewServiceTest, ALaunchOpensThePanelAndAnswersOnceThePlayerClosesIt) {
    ReviewService service = Driven();
    const ReviewToken token = RequestToken(service, 1.0);
    ASSERT_TRUE(token.valid());
    Answers answers;
    service.LaunchReviewFlow(token, answers.OnLaunch());
    service.AdvanceTime(2.0);
    EXPECT_EQ(service.panelState(), ReviewPanelState::Open);
    EXPECT_FALSE(answers.launchError) << "the launch waits for the panel";

    EXPECT_TRUE(service.ClosePanel(4));
    EXPECT_EQ(service.panelState(), ReviewPanelState::Closed);
    // Only the first close counts; the second returns false and its 5 stars must not reach the
    // history.
    EXPECT_FALSE(service.ClosePanel(5)) << "closed already";
    // Closing only makes the launch's answer due. Moving to the same time again lets the worker
    // deliver it without any time passing.
    service.AdvanceTime(2.0);
    EXPECT_EQ(answers.launchError, ReviewError::None);
    EXPECT_NE(answers.thread, std::this_thread::get_id());

    const auto history = service.History();
    EXPECT_THAT(Kinds(service), ElementsAre(Kind::RequestAsked, Kind::RequestAnswered, Kind::LaunchAsked,
                                            Kind::PanelOpened, Kind::PanelClosed, Kind::LaunchAnswered));
    // Entry 4 is PanelClosed, which carries the stars and the id of the launched token.
    EXPECT_EQ(history[4].stars, 4);
    EXPECT_EQ(history[4].token, token.id);
}

TEST(ReviewServiceTest, LaunchesThatCannotShowThePanelAnswerAtOnce) {
    struct Case {
        const char* name;
        ReviewConfig config;
        // How the launched token is chosen: a fresh one, one never handed out, or one launched before.
        enum { Fresh, Unknown, Used, WhileOpen } token;
        ReviewError error;
    };
    // The used-token case turns the panel off so that its first launch leaves nothing open. The
    // refusal can then come only from the reuse, not from an open panel.
    const Case cases[] = {
        {"no panel on this device", {.showPanel = false}, Case::Fresh, ReviewError::None},
        {"configured failure",
         {.launchError = ReviewError::InternalError},
         Case::Fresh,
         ReviewError::InternalError},
        {"unknown token", {}, Case::Unknown, ReviewError::InvalidRequest},
        {"token used before", {.showPanel = false}, Case::Used, ReviewError::InvalidRequest},
        {"another panel is open", {}, Case::WhileOpen, ReviewError::InvalidRequest},
    };
    for (const Case& c : cases) {
        ReviewService service = Driven(c.config);
        ReviewToken token = RequestToken(service, 1.0);
        // The service has handed out one token so far, and the test counts on its id not being 99.
        if (c.token == Case::Unknown) token.id = 99;
        // A launch may go without a callback; it still uses up the token.
        if (c.token == Case::Used) service.LaunchReviewFlow(token, nullptr);
        if (c.token == Case::WhileOpen) {
            service.LaunchReviewFlow(token, nullptr);
            // A new token rules out reuse as the reason for the refusal. Moving to 2.0 also lets
            // the first launch open its panel.
            token = RequestToken(service, 2.0);
        }
        // Lets the earlier launch finish, so that the state taken next and the last history entry
        // belong to the launch under test.
        service.AdvanceTime(3.0);
        // True only for WhileOpen. Comparing it afterwards shows that the launch neither opened a
        // panel nor closed the one already there.
        const bool openBefore = service.panelState() == ReviewPanelState::Open;
        Answers answers;
        service.LaunchReviewFlow(token, answers.OnLaunch());
        service.AdvanceTime(4.0);
        EXPECT_EQ(answers.launchError, c.error) << c.name;
        EXPECT_EQ(service.panelState() == ReviewPanelState::Open, openBefore) << c.name;
        EXPECT_EQ(service.History().back().kind, Kind::LaunchAnswered) << c.name;
    }
}

TEST(ReviewServiceTest, APanelLeftOpenClosesByItselfAfterItsTimeout) {
    ReviewService service = Driven({.panelTimeoutSeconds = 5.0});
    Answers answers;
    service.LaunchReviewFlow(RequestToken(service, 1.0), answers.OnLaunch());
    // AdvanceTime takes a point in time, not a step. The panel opens at 1.0, so its 5 second
    // timeout falls at 6.0: still open at 5.9, closed at 6.0.
    service.AdvanceTime(1.0);
    EXPECT_EQ(service.panelState(), ReviewPanelState::Open);
    service.AdvanceTime(5.9);
    EXPECT_EQ(service.panelState(), ReviewPanelState::Open);
    service.AdvanceTime(6.0);
    EXPECT_EQ(service.panelState(), ReviewPanelState::Closed);
    // As after ClosePanel, the answer follows in a further turn at the same time.
    service.AdvanceTime(6.0);
    EXPECT_EQ(answers.launchError, ReviewError::None);
    // A panel that timed out is recorded with 0 stars, and the launch still answers None.
    EXPECT_EQ(service.History()[4].stars, 0);
}

TEST(ReviewServiceTest, AnswersStillPendingAreDroppedWhenTheServiceGoes) {
    std::atomic<int> calls{0};
    {
        // This service runs on the real clock. An hour's delay makes sure the request is still
        // pending when the block ends.
        ReviewService service({.requestDelaySeconds = 3600.0});
        service.RequestReviewFlow([&](ReviewError, ReviewToken) { ++calls; });
    }
    EXPECT_EQ(calls.load(), 0);
}

// Four threads request and launch flows while a fifth plays the player closing every panel it sees:
// every launch is answered exactly once, tokens are never handed out twice. Run under the tsan preset.
TEST(ReviewServiceTest, ManyThreadsRequestAndLaunchAtOnce) {
    constexpr int kThreads = 4;
    constexpr int kFlowsEach = 25;
    // There are 4 * 25 = 100 flows. A launch that meets an open panel is refused but still
    // answered, so 100 answers are expected while fewer panels may be shown.
    ReviewService service({.requestDelaySeconds = 0.0});
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::uint64_t> tokens;
    int launchesAnswered = 0;
    int launchesShown = 0;

    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t) {
        callers.emplace_back([&] {
            for (int i = 0; i < kFlowsEach; ++i) {
                service.RequestReviewFlow([&](ReviewError error, ReviewToken token) {
                    // A failed ASSERT leaves only this callback. Its launch would then never
                    // happen and the wait below would run to its limit.
                    ASSERT_EQ(error, ReviewError::None);
                    {
                        // The lock ends before LaunchReviewFlow, so the test's mutex is not held
                        // while calling back into the service.
                        std::lock_guard lock(mutex);
                        EXPECT_TRUE(tokens.insert(token.id).second) << "token " << token.id << " twice";
                    }
                    // Called from inside a callback, so the service has to accept new work from
                    // its own worker thread.
                    service.LaunchReviewFlow(token, [&](ReviewError launched) {
                        std::lock_guard lock(mutex);
                        ++launchesAnswered;
                        if (launched == ReviewError::None) ++launchesShown;
                        changed.notify_all();
                    });
                });
            }
        });
    }
    std::atomic<bool> done{false};
    // A shown launch is answered only once its panel closes, so something must keep closing panels
    // while the flows run.
    std::thread player([&] {
        while (!done.load()) {
            if (service.panelState() == ReviewPanelState::Open) service.ClosePanel(5);
            std::this_thread::yield();
        }
    });
    // The callers only queue requests; their end does not mean the answers have arrived.
    for (auto& caller : callers) caller.join();
    {
        std::unique_lock lock(mutex);
        // The limit turns a lost answer into a failed check instead of a hang. The predicate also
        // covers answers that came before the wait began.
        changed.wait_for(lock, std::chrono::seconds(60),
                         [&] { return launchesAnswered == kThreads * kFlowsEach; });
    }
    // The player stops only after the wait, because a panel left open would hold back its launch's
    // answer.
    done.store(true);
    player.join();

    std::lock_guard lock(mutex);
    EXPECT_EQ(launchesAnswered, kThreads * kFlowsEach);
    EXPECT_EQ(tokens.size(), static_cast<std::size_t>(kThreads * kFlowsEach));
    int closed = 0;
    for (const ReviewEvent& e : service.History()) closed += e.kind == Kind::PanelClosed ? 1 : 0;
    EXPECT_EQ(closed, launchesShown) << "a shown launch is answered only after its panel closed";
    // Without this the counts would also agree if every launch had been refused.
    EXPECT_GE(launchesShown, 1);
}

}  // namespace
}  // namespace sdk

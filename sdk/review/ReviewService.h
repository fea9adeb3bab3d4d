#pragma once
// Local stand-in for the store's in-app review service. A request for a review flow answers on the
// service's worker thread with a one-use token or an error; launching the flow with that token answers
// there too. On the desktop the launch opens a small "rate this game" panel, which the game's renderer
// draws from panelState() and the player closes (ClosePanel); the launch answers once it is closed.
// Everything that happened is kept in order for tests and automation (History).

#include "sdk/common/CallLog.h"
#include "sdk/common/Worker.h"
#include "sdk/review/ReviewConfig.h"
#include "sdk/review/ReviewTypes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <limits>
#include <unordered_set>
#include <vector>

namespace sdk {

class ReviewService {
  public:
    // token is valid exactly when error is None.
    using RequestCallback = std::function<void(ReviewError error, ReviewToken token)>;
    using LaunchCallback = std::function<void(ReviewError error)>;

    explicit ReviewService(ReviewConfig config = {});
    // Joins the worker first: answers not yet delivered are dropped, none runs afterwards.
    ~ReviewService();
    ReviewService(const ReviewService&) = delete;
    ReviewService& operator=(const ReviewService&) = delete;

    // Asks for a review flow; done runs on the worker thread. Any thread.
    void RequestReviewFlow(RequestCallback done);
    // Launches the flow of token; done runs on the worker thread, with InvalidRequest for a token that
    // was never handed out or was used already, or while a panel is open. Any thread.
    void LaunchReviewFlow(ReviewToken token, LaunchCallback done);

    // The panel, for the renderer that draws it. Any thread.
    ReviewPanelState panelState() const;
    // The player closes the panel, rating it 1 to 5 stars or dismissing it (0); the launch then
    // answers None. False (and nothing recorded) when no panel is open. Any thread.
    bool ClosePanel(int stars);

    // Test and automation controls; they apply to requests and launches made afterwards. Any thread.
    void SetRequestOutcome(ReviewError error, double delaySeconds);
    void SetLaunchOutcome(ReviewError error, double delaySeconds, bool showPanel);

    // What happened, oldest first. Any thread.
    std::vector<ReviewEvent> History() const;

    // Driven clock: moves service time on and returns once every answer due by then was delivered.
    void AdvanceTime(double nowSeconds) { worker_.AdvanceTime(nowSeconds); }
    // Delivers (driven) or waits for (steady) every answer due now. False on timeout.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        return worker_.WaitIdle(timeout);
    }
    double Now() const { return worker_.Now(); }

  private:
    // On the worker thread.
    void AnswerRequest(ReviewError error, const RequestCallback& done);
    void AnswerLaunch(ReviewToken token, ReviewError error, bool showPanel, const LaunchCallback& done);
    bool ClosePanelOf(std::uint64_t generation, int stars);

    void RecordLocked(ReviewEventKind kind, ReviewError error = ReviewError::None, std::uint64_t token = 0,
                      int stars = 0);
    void Log(const std::string& line) const;

    const std::function<void(std::string_view)> log_;
    const double panelTimeout_;

    mutable std::mutex mutex_;
    ReviewError requestError_;
    double requestDelay_;
    ReviewError launchError_;
    double launchDelay_;
    bool showPanel_;
    std::uint64_t nextToken_ = 1;
    std::unordered_set<std::uint64_t> unusedTokens_;
    ReviewPanelState panel_ = ReviewPanelState::Closed;
    std::uint64_t panelGeneration_ = 0;
    LaunchCallback panelLaunch_;  // answered when the open panel closes
    std::uint64_t panelToken_ = 0;
    CallLog<ReviewEvent> history_;

    // Last, so it stops before anything its tasks use goes.
    Worker worker_;
};

}  // namespace sdk

/*
 * Answers review requests and launches asynchronously: each call records that it was asked, copies
 * the configured outcome under mutex_ and posts a task that answers after the delay. AnswerRequest
 * puts a new token into unusedTokens_; AnswerLaunch spends it and either answers at once or opens
 * the panel and keeps the caller's callback in panelLaunch_. ClosePanel and the panel timeout meet
 * in ClosePanelOf, which posts the held answer. mutex_ covers settings, tokens and panel state,
 * and is released before log_ or a caller's callback runs, so either may call back into the
 * service.
 */
#include "sdk/review/ReviewService.h"

#include <algorithm>
#include <utility>

namespace sdk {

// Members are initialised in the order the class declares them, so history_ is built before
// worker_; its clock reads worker_ and must not run until the constructor is done.
ReviewService::ReviewService(ReviewConfig config)
    : log_(std::move(config.log)),
      panelTimeout_(config.panelTimeoutSeconds),
      requestError_(config.requestError),
      requestDelay_(config.requestDelaySeconds),
      launchError_(config.launchError),
      launchDelay_(config.launchDelaySeconds),
      showPanel_(config.showPanel),
      history_({.capacity = std::numeric_limits<std::size_t>::max(), .clock = [this] { return worker_.Now(); }}),
      worker_({.drivenClock = config.drivenClock, .name = "review service"}) {}

ReviewService::~ReviewService() {
    worker_.Stop();
}

void ReviewService::Log(const std::string& line) const {
    if (log_) log_(line);
}

// The caller holds mutex_, so events are recorded in the same order as the state changes they
// describe.
void ReviewService::RecordLocked(ReviewEventKind kind, ReviewError error, std::uint64_t token, int stars) {
    history_.Record(ReviewEvent{.kind = kind, .error = error, .token = token, .stars = stars});
}

void ReviewService::RequestReviewFlow(RequestCallback done) {
    ReviewError error;
    double delay;
    {
        std::lock_guard lock(mutex_);
        RecordLocked(ReviewEventKind::RequestAsked);
        error = requestError_;
        delay = requestDelay_;
    }
    worker_.Post(delay, [this, error, done = std::move(done)] { AnswerRequest(error, done); });
}

void ReviewService::AnswerRequest(ReviewError error, const RequestCallback& done) {
    ReviewToken token;
    {
        std::lock_guard lock(mutex_);
        if (error == ReviewError::None) {
            // Ids start at 1, which leaves 0 for an answer without a token.
            token.id = nextToken_++;
            unusedTokens_.insert(token.id);
        }
        RecordLocked(ReviewEventKind::RequestAnswered, error, token.id);
    }
    Log("review flow requested: " + std::string(ToString(error)) +
        (token.valid() ? ", token " + std::to_string(token.id) : ""));
    if (done) done(error, token);
}

void ReviewService::LaunchReviewFlow(ReviewToken token, LaunchCallback done) {
    ReviewError error;
    double delay;
    bool showPanel;
    {
        std::lock_guard lock(mutex_);
        RecordLocked(ReviewEventKind::LaunchAsked, ReviewError::None, token.id);
        error = launchError_;
        delay = launchDelay_;
        showPanel = showPanel_;
    }
    worker_.Post(delay, [this, token, error, showPanel, done = std::move(done)] {
        AnswerLaunch(token, error, showPanel, done);
    });
}

void ReviewService::AnswerLaunch(ReviewToken token, ReviewError error, bool showPanel,
                                 const LaunchCallback& done) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        // The open panel is tested first, so a launch refused for that reason does not reach erase
        // and its token stays usable. Otherwise the token is spent here, even when the configured
        // error then fails the launch.
        if (panel_ == ReviewPanelState::Open || unusedTokens_.erase(token.id) == 0) {
            error = ReviewError::InvalidRequest;
        } else if (error == ReviewError::None && showPanel) {
            panel_ = ReviewPanelState::Open;
            // Counted up from 0, so a real generation is at least 1, and 0 further down means that
            // this launch opened no panel.
            generation = ++panelGeneration_;
            panelLaunch_ = done;
            panelToken_ = token.id;
            RecordLocked(ReviewEventKind::PanelOpened, ReviewError::None, token.id);
        }
        if (generation == 0) RecordLocked(ReviewEventKind::LaunchAnswered, error, token.id);
    }
    if (generation != 0) {
        Log("review panel opened for token " + std::to_string(token.id));
        if (panelTimeout_ >= 0.0) {
            // The task carries its panel's generation: if panel 1 is closed by hand and panel 2
            // opens, the late timeout of 1 no longer matches and does nothing.
            worker_.Post(panelTimeout_, [this, generation] { ClosePanelOf(generation, 0); });
        }
        return;
    }
    Log("review flow launched: " + std::string(ToString(error)));
    if (done) done(error);
}

ReviewPanelState ReviewService::panelState() const {
    std::lock_guard lock(mutex_);
    return panel_;
}

bool ReviewService::ClosePanel(int stars) {
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        if (panel_ != ReviewPanelState::Open) return false;
        // The lock is not recursive, so it ends before ClosePanelOf takes it again; the generation
        // keeps a panel opened in between from being closed instead.
        generation = panelGeneration_;
    }
    return ClosePanelOf(generation, stars);
}

bool ReviewService::ClosePanelOf(std::uint64_t generation, int stars) {
    LaunchCallback done;
    std::uint64_t token;
    {
        std::lock_guard lock(mutex_);
        // A timeout of an earlier panel, or a close that another thread made first.
        if (panel_ != ReviewPanelState::Open || panelGeneration_ != generation) return false;
        panel_ = ReviewPanelState::Closed;
        done = std::move(panelLaunch_);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        panelLaunch_ = nullptr;
        // Copied out because a newer panel may overwrite panelToken_ before the posted answer
        // runs.
        token = panelToken_;
        // A rating out of range is pulled in, not refused: 7 is recorded as 5 and -2 as 0.
        RecordLocked(ReviewEventKind::PanelClosed, ReviewError::None, token, std::clamp(stars, 0, 5));
    }
    Log("review panel closed with " + std::to_string(std::clamp(stars, 0, 5)) + " stars");
    // The launch answers on the worker thread, as every answer does.
    worker_.Post(0.0, [this, token, done = std::move(done)] {
        {
            std::lock_guard lock(mutex_);
            RecordLocked(ReviewEventKind::LaunchAnswered, ReviewError::None, token);
        }
        if (done) done(ReviewError::None);
    });
    return true;
}

void ReviewService::SetRequestOutcome(ReviewError error, double delaySeconds) {
    std::lock_guard lock(mutex_);
    requestError_ = error;
    requestDelay_ = delaySeconds;
}

void ReviewService::SetLaunchOutcome(ReviewError error, double delaySeconds, bool showPanel) {
    std::lock_guard lock(mutex_);
    launchError_ = error;
    launchDelay_ = delaySeconds;
    showPanel_ = showPanel;
}

std::vector<ReviewEvent> ReviewService::History() const {
    return history_.Calls();
}

}  // namespace sdk

#pragma once
// How the in-app review stand-in behaves: the answers and delays of requests and launches, whether a
// launch shows the "rate this game" panel, and which clock its worker thread follows.

#include "sdk/review/ReviewTypes.h"

#include <functional>
#include <string_view>

namespace sdk {

struct ReviewConfig {
    // A request answers this error (None: a token) after this many seconds of service time.
    ReviewError requestError = ReviewError::None;
    double requestDelaySeconds = 0.3;
    // A launch with a good token fails with this error when it is not None, after the delay.
    ReviewError launchError = ReviewError::None;
    double launchDelaySeconds = 0.0;
    // True: a launch opens the panel and answers once it closes. False: it answers at once, the way a
    // store that decides not to show the flow does.
    bool showPanel = true;
    // An open panel closes by itself (0 stars) after this many seconds; negative: it waits for ClosePanel.
    double panelTimeoutSeconds = -1.0;
    // True: the worker's time moves only through ReviewService::AdvanceTime (see sdk::Worker).
    bool drivenClock = false;
    // The service's log lines; called on the worker thread too.
    std::function<void(std::string_view line)> log = {};
};

}  // namespace sdk

#pragma once
// The network's mediation test suite: a full-screen tool that lists the adapters and loads test adverts
// with the request it was given. Headless it stays open until the host closes it
// (AdNetwork::CloseTestSuite); then the dismissed handlers run on the UI lane.

#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdTypes.h"

#include <functional>

namespace sdk::ads {

namespace detail {
class NetworkCore;
}

class MediationTestSuite {
  public:
    explicit MediationTestSuite(detail::NetworkCore& core) : core_(core) {}

    void SetAdRequest(const AdRequest& request);
    void Show();
    bool isOpen() const;
    // Any thread. Once RemoveHandler returns the handler is not called again.
    HandlerId AddDismissedHandler(std::function<void()> handler);
    void RemoveHandler(HandlerId id);

  private:
    detail::NetworkCore& core_;
};

}  // namespace sdk::ads

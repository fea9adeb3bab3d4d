/*
 * Forwards each call to the network core, which keeps the open flag, the request and the dismissed
 * handlers. This object holds only a reference, so the core must outlive it.
 */
#include "sdk/ads/MediationTestSuite.h"

#include "sdk/ads/NetworkCore.h"

namespace sdk::ads {

void MediationTestSuite::SetAdRequest(const AdRequest& request) {
    core_.SetTestSuiteRequest(request);
}

void MediationTestSuite::Show() {
    core_.ShowTestSuite();
}

bool MediationTestSuite::isOpen() const {
    return core_.testSuiteOpen();
}

HandlerId MediationTestSuite::AddDismissedHandler(std::function<void()> handler) {
    return core_.AddTestSuiteDismissed(std::move(handler));
}

void MediationTestSuite::RemoveHandler(HandlerId id) {
    core_.RemoveTestSuiteHandler(id);
}

}  // namespace sdk::ads

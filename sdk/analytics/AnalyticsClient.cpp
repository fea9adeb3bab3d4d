/*
 * Turns each analytics call into a ServiceCall and hands it to the shared recorder. Events,
 * properties and user ids carry the collection switch as it stood when they were made, so flipping
 * it later does not alter earlier records.
 */
#include "sdk/analytics/AnalyticsClient.h"

#include "sdk/analytics/CallRecorder.h"

#include <utility>

namespace sdk {

void AnalyticsClient::LogEvent(std::string name, std::vector<Parameter> parameters) {
    ServiceCall call;
    call.kind = ServiceCallKind::LogEvent;
    call.name = std::move(name);
    call.parameters = std::move(parameters);
    call.collected = collectionEnabled();
    recorder_.Record(std::move(call));
}

void AnalyticsClient::SetUserProperty(std::string name, std::string value) {
    ServiceCall call;
    call.kind = ServiceCallKind::SetUserProperty;
    call.name = std::move(name);
    call.value = std::move(value);
    call.collected = collectionEnabled();
    recorder_.Record(std::move(call));
}

void AnalyticsClient::SetUserId(std::string userId) {
    ServiceCall call;
    call.kind = ServiceCallKind::SetUserId;
    call.value = std::move(userId);
    call.collected = collectionEnabled();
    recorder_.Record(std::move(call));
}

void AnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
    // Stored before recording, so this thread's next event already sees the new value. Relaxed
    // order suffices for a lone flag that guards no other data.
    enabled_.store(enabled, std::memory_order_relaxed);
    ServiceCall call;
    call.kind = ServiceCallKind::SetAnalyticsCollection;
    call.enabled = enabled;
    recorder_.Record(std::move(call));
}

}  // namespace sdk

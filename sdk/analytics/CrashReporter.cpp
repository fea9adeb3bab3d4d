/*
 * Turns crash-reporting requests into ServiceCall records and passes them to the shared
 * CallRecorder. The collection switch does not filter anything: calls made while it is off are
 * still recorded, marked as not collected.
 */
#include "sdk/analytics/CrashReporter.h"

#include "sdk/analytics/CallRecorder.h"

#include <utility>

namespace sdk {

void CrashReporter::Record(ServiceCallKind kind, std::string name, std::string value) {
    ServiceCall call;
    call.kind = kind;
    call.name = std::move(name);
    call.value = std::move(value);
    // The switch is read at the time of the call, so flipping it later does not change earlier
    // records.
    call.collected = collectionEnabled();
    recorder_.Record(std::move(call));
}

void CrashReporter::Log(std::string message) {
    Record(ServiceCallKind::CrashLog, {}, std::move(message));
}

void CrashReporter::RecordException(std::string typeName, std::string message) {
    Record(ServiceCallKind::CrashException, std::move(typeName), std::move(message));
}

void CrashReporter::SetCustomKey(std::string key, std::string value) {
    Record(ServiceCallKind::CrashCustomKey, std::move(key), std::move(value));
}

void CrashReporter::SetUserId(std::string userId) {
    Record(ServiceCallKind::CrashUserId, {}, std::move(userId));
}

void CrashReporter::SetCollectionEnabled(bool enabled) {
    // Relaxed order is enough because no other data is published through this flag.
    enabled_.store(enabled, std::memory_order_relaxed);
    ServiceCall call;
    call.kind = ServiceCallKind::SetCrashCollection;
    call.enabled = enabled;
    recorder_.Record(std::move(call));
}

}  // namespace sdk

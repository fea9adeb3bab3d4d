/*
 * Logs ad calls in a bounded queue guarded by one mutex. Both Record overloads meet in the one
 * that stamps the time, assigns the next sequence number and drops the oldest entry when full, so
 * the numbering keeps rising while the queue stays short. Readers get a copy of the entries.
 */
#include "sdk/ads/AdCallRecorder.h"

namespace sdk::ads {

std::string_view ToString(AdCallKind kind) {
    switch (kind) {
        case AdCallKind::Initialize:
            return "initialize";
        case AdCallKind::SetRequestConfiguration:
            return "set_request_configuration";
        case AdCallKind::SetAppPauseOnBackground:
            return "set_app_pause_on_background";
        case AdCallKind::SetConsent:
            return "set_consent";
        case AdCallKind::CreateAdvert:
            return "create_advert";
        case AdCallKind::Load:
            return "load";
        case AdCallKind::Show:
            return "show";
        case AdCallKind::Hide:
            return "hide";
        case AdCallKind::SetPosition:
            return "set_position";
        case AdCallKind::Destroy:
            return "destroy";
        case AdCallKind::SetTestSuiteRequest:
            return "set_test_suite_request";
        case AdCallKind::ShowTestSuite:
            return "show_test_suite";
        case AdCallKind::Notification:
            return "notification";
    }
    // Only a value outside the enumerators gets here.
    return "unknown";
}

std::string AdCall::Value(std::string_view key) const {
    // The first match wins when a key occurs twice; a missing key and an empty value look the same
    // to the caller.
    for (const auto& [k, v] : values) {
        if (k == key) return v;
    }
    return {};
}

AdCallRecorder::AdCallRecorder(std::function<double()> clock, std::size_t capacity)
    : clock_(std::move(clock)), capacity_(capacity == 0 ? 1 : capacity) {}

std::uint64_t AdCallRecorder::Record(AdCall call) {
    // The mutex is not recursive, so the clock must not call back into this recorder.
    std::lock_guard lock(mutex_);
    call.time = clock_ ? clock_() : 0.0;  // under the lock, so times never go back along the sequence
    call.sequence = ++sequence_;
    calls_.push_back(std::move(call));
    // One entry goes in per call, so one pop is enough. With capacity 2 and three records, entries
    // 2 and 3 remain and Count gives 3.
    if (calls_.size() > capacity_) calls_.pop_front();
    return sequence_;
}

std::uint64_t AdCallRecorder::Record(AdCallKind kind, std::string name,
                                     std::vector<std::pair<std::string, std::string>> values) {
    AdCall call;
    call.kind = kind;
    call.name = std::move(name);
    call.values = std::move(values);
    return Record(std::move(call));
}

std::vector<AdCall> AdCallRecorder::Calls() const {
    std::lock_guard lock(mutex_);
    return {calls_.begin(), calls_.end()};
}

std::uint64_t AdCallRecorder::Count() const {
    std::lock_guard lock(mutex_);
    return sequence_;
}

}  // namespace sdk::ads

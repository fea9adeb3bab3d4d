#pragma once
// Keeps what the ad network was told and what it reported, in order, for tests and automation: the
// app's calls (initialise, configuration, consent, loads with their request, shows ...) and every
// notification it delivered. Memory only; the newest `capacity` entries are kept (see sdk::CallLog).

#include "sdk/common/CallLog.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk::ads {

enum class AdCallKind : int {
    Initialize,
    SetRequestConfiguration,
    SetAppPauseOnBackground,
    SetConsent,    // name: the adapter; values: what it was told
    CreateAdvert,  // values: size and placement for banners
    Load,          // values: the request's extras, then "config.test_devices", "config.child_directed"
    Show,
    Hide,
    SetPosition,
    Destroy,
    SetTestSuiteRequest,
    ShowTestSuite,
    Notification,  // name: "loaded", "failed_to_load", "opening", "closed", "reward", ...
};

// "initialize", "set_request_configuration", ..., "notification".
std::string_view ToString(AdCallKind kind);

struct AdCall {
    std::uint64_t sequence = 0;  // 1 for the first entry
    double time = 0.0;           // network time when recorded
    AdCallKind kind = AdCallKind::Initialize;
    std::uint64_t advertId = 0;  // 0 when the call concerns no advert
    std::string format;          // the advert's format name, or empty
    std::string adUnitId;
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;

    // The value of key, or empty.
    std::string Value(std::string_view key) const;
};

class AdCallRecorder : public CallLog<AdCall> {
  public:
    // clock: the network's time, read for every entry.
    AdCallRecorder(std::function<double()> clock, std::size_t capacity)
        : CallLog({.capacity = capacity, .clock = std::move(clock)}) {}

    using CallLog::Record;
    // An entry that concerns no advert.
    std::uint64_t Record(AdCallKind kind, std::string name = {},
                         std::vector<std::pair<std::string, std::string>> values = {});
};

}  // namespace sdk::ads

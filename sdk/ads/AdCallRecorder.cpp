/*
 * Names the kinds of ad call, looks up a call's values and builds entries that belong to no
 * advert. Storing is left to the CallLog base, to which the shorter Record overload hands its
 * finished AdCall.
 */
#include "sdk/ads/AdCallRecorder.h"

#include "sdk/common/EnumNames.h"

namespace sdk::ads {

std::string_view ToString(AdCallKind kind) {
    using K = AdCallKind;
    static constexpr auto kNames = MakeEnumNames<K>({{K::Initialize, "initialize"},
                                                     {K::SetRequestConfiguration, "set_request_configuration"},
                                                     {K::SetAppPauseOnBackground, "set_app_pause_on_background"},
                                                     {K::SetConsent, "set_consent"},
                                                     {K::CreateAdvert, "create_advert"},
                                                     {K::Load, "load"},
                                                     {K::Show, "show"},
                                                     {K::Hide, "hide"},
                                                     {K::SetPosition, "set_position"},
                                                     {K::Destroy, "destroy"},
                                                     {K::SetTestSuiteRequest, "set_test_suite_request"},
                                                     {K::ShowTestSuite, "show_test_suite"},
                                                     {K::Notification, "notification"}},
                                                    "unknown");
    return kNames.Name(kind);
}

// The first match wins when a key occurs twice. A missing key and a key stored with an empty value
// look the same to the caller.
std::string AdCall::Value(std::string_view key) const {
    for (const auto& [k, v] : values) {
        if (k == key) return v;
    }
    return {};
}

std::uint64_t AdCallRecorder::Record(AdCallKind kind, std::string name,
                                     std::vector<std::pair<std::string, std::string>> values) {
    AdCall call;
    call.kind = kind;
    call.name = std::move(name);
    call.values = std::move(values);
    // The AdCall argument selects the CallLog overload; without the using declaration in the
    // class, this Record would hide it and the call would not compile.
    return Record(std::move(call));
}

}  // namespace sdk::ads

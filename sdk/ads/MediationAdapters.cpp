/*
 * Passes the app's consent and settings to the adapters as text fields. Each setter checks
 * restricted input first, then hands its fields to Tell, which updates the told map and records
 * the call. A rejected value therefore throws before either the map or the record has changed.
 */
#include "sdk/ads/MediationAdapters.h"

#include "sdk/ads/AdCallRecorder.h"

#include <stdexcept>

namespace sdk::ads {
namespace {

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// The match is exact: where "1" and "0" are accepted, "true" throws.
void RequireOneOf(std::string_view adapter, std::string_view field, std::string_view value,
                  std::string_view a, std::string_view b) {
    if (value == a || value == b) return;
    throw std::invalid_argument(std::string(adapter) + ": " + std::string(field) + " must be \"" +
                                std::string(a) + "\" or \"" + std::string(b) + "\", got \"" +
                                std::string(value) + "\"");
}

}  // namespace

std::string_view AdapterName(AdapterId id) {
    switch (id) {
        case AdapterId::Lumora:
            return "Lumora";
        case AdapterId::Parrowind:
            return "Parrowind";
        case AdapterId::Quillfeed:
            return "Quillfeed";
        case AdapterId::Tessmark:
            return "Tessmark";
    }
    return "Lumora";
}

// The state is shared, not a plain member, because liveState() hands it to the adapter statuses,
// whose holders can go on reading it.
MediationAdapter::MediationAdapter(AdapterId id, AdCallRecorder& recorder)
    : id_(id),
      recorder_(recorder),
      state_(std::make_shared<std::atomic<AdapterState>>(AdapterState::NotReady)) {}

std::map<std::string, std::string> MediationAdapter::told() const {
    std::lock_guard lock(mutex_);
    return told_;
}

// Without replace the fields are merged: a key told again takes the new value and the other keys
// stay.
void MediationAdapter::Tell(std::vector<std::pair<std::string, std::string>> fields, bool replace) {
    {
        // One lock spans the clear and the writes, so told() can't see a half-replaced map. It is
        // released before the recorder is called.
        std::lock_guard lock(mutex_);
        if (replace) told_.clear();
        // Copied, not moved, since the same fields go to the recorder afterwards.
        for (const auto& [k, v] : fields) told_[k] = v;
    }
    recorder_.Record(AdCallKind::SetConsent, std::string(name()), std::move(fields));
}

void LumoraAdapter::SetDataUseConsent(bool consent) {
    Tell({{"data_use_consent", Bool(consent)}});
}

void ParrowindAdapter::SetUserId(std::string userId) {
    Tell({{"user_id", std::move(userId)}});
}

void ParrowindAdapter::SetTestMode(bool enabled) {
    Tell({{"test_mode", Bool(enabled)}});
}

void ParrowindAdapter::SetGdprRequired(bool required) {
    Tell({{"gdpr_required", Bool(required)}});
}

void ParrowindAdapter::SetGdprConsent(std::string_view consent) {
    RequireOneOf(name(), "GDPR consent", consent, "1", "0");
    Tell({{"gdpr_consent", std::string(consent)}});
}

void QuillfeedAdapter::SetPrivacyMetadata(std::string_view key, bool value) {
    if (key != kGdprConsentKey) {
        throw std::invalid_argument("Quillfeed: unknown privacy metadata key \"" + std::string(key) +
                                    "\" (known: " + std::string(kGdprConsentKey) + ")");
    }
    Tell({{std::string(key), Bool(value)}});
}

// Missing keys pass, and keys other than the two checked here are kept as given. An empty map
// forgets everything told earlier and is still recorded as a call.
void TessmarkAdapter::SetConsent(std::map<std::string, std::string> consent) {
    if (auto it = consent.find("gdpr"); it != consent.end()) {
        RequireOneOf(name(), "consent \"gdpr\"", it->second, "1", "0");
    }
    if (auto it = consent.find("gdpr_consent_available"); it != consent.end()) {
        RequireOneOf(name(), "consent \"gdpr_consent_available\"", it->second, "true", "false");
    }
    Tell({consent.begin(), consent.end()}, true);
}

}  // namespace sdk::ads

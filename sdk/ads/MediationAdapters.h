#pragma once
// The four mediation adapters behind the network. Each takes the user's consent in its own form, as
// adapters of different ad networks do: Lumora a data-use flag, Parrowind a GDPR consent string ("1" or
// "0") beside a user id and a test mode, Quillfeed a privacy metadata entry, Tessmark a whole consent
// map. Everything an adapter is told is recorded and readable through told().

#include "sdk/ads/AdapterStatus.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk::ads {

class AdCallRecorder;
namespace detail {
class NetworkCore;
}

class MediationAdapter {
  public:
    MediationAdapter(AdapterId id, AdCallRecorder& recorder);
    virtual ~MediationAdapter() = default;
    MediationAdapter(const MediationAdapter&) = delete;
    MediationAdapter& operator=(const MediationAdapter&) = delete;

    AdapterId id() const { return id_; }
    std::string_view name() const { return AdapterName(id_); }
    // Not ready until the network's initialisation made it ready (late, or never, as configured).
    AdapterState state() const { return state_->load(std::memory_order_acquire); }
    // What the app last told this adapter, field to value as text ("data_use_consent" -> "true"). Any
    // thread.
    std::map<std::string, std::string> told() const;

  protected:
    // Records the fields as one call and keeps them; replace: the new fields are all it knows now.
    void Tell(std::vector<std::pair<std::string, std::string>> fields, bool replace = false);

  private:
    friend class detail::NetworkCore;
    void MarkReady() { state_->store(AdapterState::Ready, std::memory_order_release); }
    std::shared_ptr<const std::atomic<AdapterState>> liveState() const { return state_; }

    const AdapterId id_;
    AdCallRecorder& recorder_;
    std::shared_ptr<std::atomic<AdapterState>> state_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> told_;
};

class LumoraAdapter final : public MediationAdapter {
  public:
    explicit LumoraAdapter(AdCallRecorder& recorder) : MediationAdapter(AdapterId::Lumora, recorder) {}
    // Whether the user lets Lumora use their data for personalised adverts ("data_use_consent").
    void SetDataUseConsent(bool consent);
};

class ParrowindAdapter final : public MediationAdapter {
  public:
    explicit ParrowindAdapter(AdCallRecorder& recorder) : MediationAdapter(AdapterId::Parrowind, recorder) {}
    void SetUserId(std::string userId);   // "user_id"
    void SetTestMode(bool enabled);       // "test_mode"
    void SetGdprRequired(bool required);  // "gdpr_required"
    // "1": consent given, "0": refused ("gdpr_consent"). Throws std::invalid_argument for anything else.
    void SetGdprConsent(std::string_view consent);
};

class QuillfeedAdapter final : public MediationAdapter {
  public:
    static constexpr std::string_view kGdprConsentKey = "privacy.gdpr_consent";

    explicit QuillfeedAdapter(AdCallRecorder& recorder) : MediationAdapter(AdapterId::Quillfeed, recorder) {}
    // One privacy metadata entry. The only key Quillfeed knows is kGdprConsentKey; others throw
    // std::invalid_argument.
    void SetPrivacyMetadata(std::string_view key, bool value);
};

class TessmarkAdapter final : public MediationAdapter {
  public:
    explicit TessmarkAdapter(AdCallRecorder& recorder) : MediationAdapter(AdapterId::Tessmark, recorder) {}
    // The whole consent map at once; entries given earlier go. "gdpr" must be "0" or "1" and
    // "gdpr_consent_available" "true" or "false" when present: std::invalid_argument otherwise, and the
    // earlier map stays.
    void SetConsent(std::map<std::string, std::string> consent);
};

}  // namespace sdk::ads

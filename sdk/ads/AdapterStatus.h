#pragma once
// The four mediation adapters by id and name, and the initialisation status the network hands to the
// app's completion callback: per adapter its name, readiness state and description. The state is live:
// an adapter that becomes ready after the completion shows it through the same status object.

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::ads {

enum class AdapterId : int { Lumora = 0, Parrowind = 1, Quillfeed = 2, Tessmark = 3 };
inline constexpr std::size_t kAdapterCount = 4;
inline constexpr std::array<AdapterId, kAdapterCount> kAdapterIds{AdapterId::Lumora, AdapterId::Parrowind,
                                                                  AdapterId::Quillfeed, AdapterId::Tessmark};
// The adapter's name as the status reports it: "Lumora", "Parrowind", "Quillfeed", "Tessmark".
std::string_view AdapterName(AdapterId id);

enum class AdapterState : int { NotReady = 0, Ready = 1 };

class AdapterStatus {
  public:
    AdapterStatus(std::string name, std::string description,
                  std::shared_ptr<const std::atomic<AdapterState>> state)
        : name_(std::move(name)), description_(std::move(description)), state_(std::move(state)) {}

    const std::string& name() const { return name_; }
    // As it was when the status was made.
    const std::string& description() const { return description_; }
    // Now; any thread.
    AdapterState state() const { return state_->load(std::memory_order_acquire); }

  private:
    std::string name_;
    std::string description_;
    std::shared_ptr<const std::atomic<AdapterState>> state_;
};

class InitializationStatus {
  public:
    explicit InitializationStatus(std::vector<AdapterStatus> adapters) : adapters_(std::move(adapters)) {}

    // In adapter order (Lumora, Parrowind, Quillfeed, Tessmark).
    const std::vector<AdapterStatus>& adapters() const { return adapters_; }
    // The adapter of this name, or null.
    const AdapterStatus* Find(std::string_view name) const {
        for (const auto& a : adapters_) {
            if (a.name() == name) return &a;
        }
        return nullptr;
    }

  private:
    std::vector<AdapterStatus> adapters_;
};

}  // namespace sdk::ads

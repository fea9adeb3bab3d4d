#pragma once
// Decides how each load ends: the next scripted outcome of its format when there is one, otherwise (in
// random mode) a fill drawn by the ad unit's fill rate with a latency from its range, from a seeded
// generator so a run replays. Not locked: the network core serialises calls.

#include "sdk/ads/AdNetworkConfig.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/LoadOutcome.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace sdk::ads::detail {

struct PlannedLoad {
    bool fill = true;
    int errorCode = kLoadErrorInternal;
    std::string errorMessage;
    double latencySeconds = 0.0;
    bool held = false;
};

class LoadPlanner {
  public:
    LoadPlanner(LoadMode mode, std::uint64_t seed) : mode_(mode), random_(seed) {}

    LoadMode mode() const { return mode_; }
    void SetMode(LoadMode mode) { mode_ = mode; }

    void SetOutcomes(AdFormat format, std::vector<ScriptedOutcome> outcomes);
    void AddOutcomes(AdFormat format, std::vector<ScriptedOutcome> outcomes);
    std::size_t Queued(AdFormat format) const { return queues_[Index(format)].size(); }

    // How the next load of this format ends; nullopt in scripted mode while none is queued.
    std::optional<PlannedLoad> Next(AdFormat format, const AdUnitBehaviour& behaviour);

  private:
    static std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }
    static PlannedLoad FromScript(const ScriptedOutcome& outcome, const AdUnitBehaviour& behaviour);
    PlannedLoad Draw(const AdUnitBehaviour& behaviour);

    LoadMode mode_;
    std::mt19937_64 random_;
    std::array<std::deque<ScriptedOutcome>, 4> queues_;
};

}  // namespace sdk::ads::detail

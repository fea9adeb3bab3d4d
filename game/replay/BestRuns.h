#pragma once
// The fastest completed run of each level, kept in the player's data folder (replays/level-N.cdreplay)
// for the ghost car, and replaced when a run beats it.

#include "game/replay/ReplayRun.h"

#include <filesystem>
#include <optional>

namespace game {

class BestRuns {
  public:
    explicit BestRuns(std::filesystem::path folder);

    std::filesystem::path FileOf(int level) const;
    // The kept run of the level; none when there is none, or when its file cannot be trusted (logged).
    std::optional<ReplayRun> Best(int level) const;
    // Keeps run when it completed its level faster than the kept run did; true when kept.
    bool Offer(const ReplayRun& run);

  private:
    std::filesystem::path _folder;
};

}  // namespace game

#pragma once
// Joins the replays to a game scene: the recorder that follows every attempt, the best run of each level
// kept in the data folder, the ghost car that drives it beside the player, and state().replay for
// scripts (the attempt being followed, the level's best run, the ghost).

namespace engine {
class Scene;
}

namespace game {

// The ghost's template.
inline constexpr const char* kGhostTemplate = "Replay/Ghost";

// showGhost: the setting replay.ghost.
void InstallReplays(engine::Scene& scene, bool showGhost);

}  // namespace game

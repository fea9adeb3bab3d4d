/*
 * Judges the score task against LevelManager's current score, read afresh on each call, so the
 * answer can change during play.
 */
#include "game/gameplay/ScoreAddition.h"

#include "engine/scenedata/ComponentType.h"
#include "game/gameplay/LevelManager.h"

#include <fmt/format.h>

namespace game {
namespace {

int CurrentScore() {
    // Without a level manager the score counts as 0.
    const LevelManager* levels = LevelManager::Instance.Get();
    return levels ? levels->currentScore : 0;
}

}  // namespace

bool ScoreAddition::IsCompleted() const {
    // With a target of 500, two coins (500) fail and three (750) pass.
    return score < CurrentScore();
}

std::string ScoreAddition::GetDescriptionAndStats() const {
    return Colored(IsCompleted(), fmt::format("Score: {} / {}", CurrentScore(), score));
}

std::string ScoreAddition::GetTipIfNotCompleted() const {
    if (IsCompleted()) return {};
    return fmt::format("If you scored {} you would've earned an extra star.\n", score);
}

CD_REGISTER_COMPONENT(ScoreAddition, LevelAddition);

}  // namespace game

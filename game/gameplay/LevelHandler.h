#pragma once
// A level's fixed data and its tasks, on the root object of the level's template. The tasks are the
// LevelAddition components on the same object, in component order; the stars and the tips of a run
// come from them.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <string>
#include <vector>

namespace game {

class LevelAddition;

class LevelHandler : public engine::Component {
  public:
    // What "no next level" is.
    static constexpr int kLastLevel = -1;
    // The tips when no task was missed.
    static constexpr const char* kWellPlayed = "Well Played!";

    // Added to the coin score in the final score.
    int basicScore = 0;
    // Cash paid on each completion.
    int reward = 0;
    // Where the vehicle is placed, and facing which way.
    engine::Weak<engine::GameObject> startPos;
    // The map template this level sits on (Maps/<map>).
    std::string map;
    int nextLevelId = kLastLevel;
    // The final checkpoint of the chain; the finish zone accepts the vehicle only after it.
    engine::Weak<engine::GameObject> lastCheckPoint;

    // Registers as the level manager's current level and collects the tasks.
    void Awake() override;

    // 3 when every task is completed, 2 when at least one is, 1 otherwise.
    int StarsEarned() const;
    // The tips of the missed tasks in task order; "Well Played!" when none was missed.
    std::string GetTips() const;
    // The description lines of the tasks from the second on, each followed by a line break.
    std::string GetAdditionDescription() const;

    const std::vector<engine::Weak<LevelAddition>>& additions() const { return _additions; }

  private:
    std::vector<engine::Weak<LevelAddition>> _additions;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<LevelHandler>& type);
    CD_FIELDS(LevelHandler, basicScore, reward, startPos, map, nextLevelId, lastCheckPoint, _additions)
};

}  // namespace game

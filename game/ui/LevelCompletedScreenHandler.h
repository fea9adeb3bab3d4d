#pragma once
// The results screen: first the reward (stars, cash, the tripled amount on offer, tips), then, once
// the reward is collected, the statistics (time, score, cash).

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/ui/UIScreenHandler.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class UIStarsHandler;

class LevelCompletedScreenHandler : public UIScreenHandler {
  public:
    // Shown on the statistics after a repeated run that missed a star.
    engine::Weak<engine::GameObject> youCanDoBetterText;
    engine::Weak<engine::GameObject> rewardContent;
    engine::Weak<engine::GameObject> statsContent;
    engine::Weak<engine::GameObject> statsLastLevelContent;
    engine::Weak<UIStarsHandler> stars;
    engine::Weak<engine::Text> rewardCashText;
    engine::Weak<engine::Text> rewardCashTripleText;
    engine::Weak<engine::Text> tipsText;
    engine::Weak<engine::Text> statsTimeText;
    engine::Weak<engine::Text> statsCashText;
    engine::Weak<engine::Text> statsScoreText;
    engine::Weak<engine::Text> statsLastLevelTimeText;
    engine::Weak<engine::Text> statsLastLevelScoreText;
    engine::Weak<engine::Text> statsLastLevelCashText;

    // The reward content: stars earned, the cash paid and three times it, the tips.
    void SetupRewardScreen(int starsEarned, int cash, const std::string& tips);
    // The statistics content of a level with a next level, or of the last level.
    void SetupStatsScreen(int score, float time, int starsEarned, int cash, bool isFirstTimeCompleted,
                          bool isLastLevel);

  protected:
    void OpenSetup() override;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<LevelCompletedScreenHandler>& type);
    CD_FIELDS(LevelCompletedScreenHandler, youCanDoBetterText, rewardContent, statsContent,
              statsLastLevelContent, stars, rewardCashText, rewardCashTripleText, tipsText, statsTimeText,
              statsCashText, statsScoreText, statsLastLevelTimeText, statsLastLevelScoreText,
              statsLastLevelCashText)
};

}  // namespace game

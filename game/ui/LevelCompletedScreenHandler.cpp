/*
 * Fills the results screen in two stages that share three content roots. Each Setup method writes
 * its texts and then sets all three roots, leaving exactly one on, so either method can follow the
 * other. OpenSetup handles the pause, the sounds and the banner but touches no content, so a Setup
 * method has to be called to choose it.
 */
#include "game/ui/LevelCompletedScreenHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenCalls.h"
#include "game/ui/TimeFormat.h"
#include "game/ui/UIStarsHandler.h"

#include <string>

namespace game {

// Not when the level manager re-opens the screen to switch from the reward to the statistics: it is
// current then, so only the content changes and the sounds do not start again.
void LevelCompletedScreenHandler::OpenSetup() {
    ui::SetPause(true);
    ui::PlayAlone(SoundManager::Sound::Triumphant, 1.0f, false);
    ui::PlayNext(SoundManager::Sound::MainMenu, 1.0f, true);
    ui::ShowTopBanner();
}

void LevelCompletedScreenHandler::SetupRewardScreen(int starsEarned, int cash, const std::string& tips) {
    if (UIStarsHandler* row = stars.Get()) row->SetStars(starsEarned);
    ui::Show(youCanDoBetterText, false);
    ui::Write(rewardCashText, std::to_string(cash));
    // 3LL widens the product before it can overflow: 1,000,000,000 cash gives 3,000,000,000, more
    // than a 32-bit int holds.
    ui::Write(rewardCashTripleText, std::to_string(3LL * cash));
    ui::Write(tipsText, tips);
    ui::Show(statsContent, false);
    ui::Show(statsLastLevelContent, false);
    ui::Show(rewardContent, true);
}

void LevelCompletedScreenHandler::SetupStatsScreen(int score, float time, int starsEarned, int cash,
                                                   bool isFirstTimeCompleted, bool isLastLevel) {
    // Two stars on a repeated run show the hint; two stars on the first completion, or three on
    // any run, hide it.
    ui::Show(youCanDoBetterText, starsEarned != 3 && !isFirstTimeCompleted);
    // Only the texts under the root about to be shown are written; the other set keeps its old
    // values, unseen while its root is off.
    ui::Write(isLastLevel ? statsLastLevelTimeText : statsTimeText, FormatMinutesSeconds(time));
    ui::Write(isLastLevel ? statsLastLevelScoreText : statsScoreText, "Score: " + std::to_string(score));
    ui::Write(isLastLevel ? statsLastLevelCashText : statsCashText, std::to_string(cash));
    ui::Show(statsContent, !isLastLevel);
    ui::Show(statsLastLevelContent, isLastLevel);
    ui::Show(rewardContent, false);
}

CD_REGISTER_COMPONENT(LevelCompletedScreenHandler, UIScreenHandler);

// OpenSetup is protected, but Describe is a member and may take its address, which makes it
// callable by name.
void LevelCompletedScreenHandler::Describe(engine::ComponentType<LevelCompletedScreenHandler>& type) {
    type.Operation("SetupRewardScreen", &LevelCompletedScreenHandler::SetupRewardScreen)
        .Operation("SetupStatsScreen", &LevelCompletedScreenHandler::SetupStatsScreen)
        .Operation("OpenSetup", &LevelCompletedScreenHandler::OpenSetup);
}

}  // namespace game

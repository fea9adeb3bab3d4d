#include "game/ui/UIManager.h"

#include "game/core/ProgressData.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/CashFormat.h"

namespace game {
namespace {

const ProgressData& CurrentProgress() {
    static const ProgressData fresh;
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    return store ? store->progress : fresh;
}

}  // namespace

std::string UIManager::GetCashText() {
    return FormatCash(CurrentProgress().totalCash);
}

void UIManager::UpdateCashLabels() {
    if (OnCashChanged.Count() == 0) return;
    OnCashChanged.Raise(GetCashText());
}

void UIManager::UpdateCompletedLabels() {
    if (OnLevelCompletedChanged.Count() == 0) return;
    const ProgressData& progress = CurrentProgress();
    OnLevelCompletedChanged.Raise(progress.LevelsCompleted(), progress.totalLevels);
}

}  // namespace game

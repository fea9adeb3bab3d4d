#pragma once
// The screen manager. For now it holds only what the records need: the two label events and the
// operations that raise them, with the cash text they carry. The screens, the screen stack, the message
// box and the back key join it later, when it becomes the scene's UI component.

#include "engine/core/Event.h"

#include <string>

namespace game {

class UIManager {
  public:
    // The cash balance as text for every cash label; raised by UpdateCashLabels.
    static inline engine::Event<std::string> OnCashChanged;
    // Levels completed and levels offered, for every progress label; raised by UpdateCompletedLabels.
    static inline engine::Event<int, int> OnLevelCompletedChanged;

    // The player's cash balance as shown on screen ("12,500"); that of a fresh record while no save
    // store exists.
    static std::string GetCashText();
    // Raises OnCashChanged with GetCashText() when anything listens.
    static void UpdateCashLabels();
    // Raises OnLevelCompletedChanged with the progress record's completed and total levels when anything
    // listens.
    static void UpdateCompletedLabels();
};

}  // namespace game

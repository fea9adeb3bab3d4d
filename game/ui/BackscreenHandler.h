#pragma once
// The back-key overlay screen, toggled over the current screen by the back key (UIManager). Its
// content and controls are scene data.

#include "game/ui/UIScreenHandler.h"

namespace game {

class BackscreenHandler : public UIScreenHandler {
  protected:
    // Hides the banner.
    void OpenSetup() override;
    // Advances the cross-promotion slot 1 and makes its views re-select.
    void CloseSetup() override;
};

}  // namespace game

#pragma once
// Shown while a level loads (LevelManager's loading routine).

#include "game/ui/UIScreenHandler.h"

namespace game {

class LoadingScreenHandler : public UIScreenHandler {
  protected:
    // Stops the music.
    void OpenSetup() override;
};

}  // namespace game

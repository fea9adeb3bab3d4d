#pragma once
// The level select: one button per level, with its lock or the stars earned.

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "game/ui/UIScreenHandler.h"

namespace game {

class LevelSelectScreenHandler : public UIScreenHandler {
  public:
    // Header reached from the menus, header reached from a level.
    engine::Weak<engine::GameObject> menuHeader;
    engine::Weak<engine::GameObject> ingameHeader;
    // Shown once every level has been opened.
    engine::Weak<engine::GameObject> comingSoonSprite;

  protected:
    void OpenSetup() override;

  public:
    CD_FIELDS(LevelSelectScreenHandler, menuHeader, ingameHeader, comingSoonSprite)
};

}  // namespace game

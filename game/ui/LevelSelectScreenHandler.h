#pragma once
// The level select: one button per level, with its lock or the stars earned.

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/ui/UIScreenHandler.h"

namespace game {

class LevelSelectScreenHandler : public UIScreenHandler {
  public:
    // Header reached from the menus, header reached from a level.
    engine::Weak<engine::GameObject> menuHeader;
    engine::Weak<engine::GameObject> ingameHeader;
    // Shown once every level has been opened, and from then on for the rest of the run.
    engine::Weak<engine::GameObject> comingSoonSprite;

  protected:
    void OpenSetup() override;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<LevelSelectScreenHandler>& type);
    CD_FIELDS(LevelSelectScreenHandler, menuHeader, ingameHeader, comingSoonSprite)
};

}  // namespace game

#pragma once
// A text about the level's tasks; the game is paused while it is open.

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/ui/UIScreenHandler.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class LevelInfoScreenHandler : public UIScreenHandler {
  public:
    engine::Weak<engine::Text> additionsText;

    void Setup(const std::string& textAdditions);

  protected:
    void OpenSetup() override;
    void CloseSetup() override;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<LevelInfoScreenHandler>& type);
    CD_FIELDS(LevelInfoScreenHandler, additionsText)
};

}  // namespace game

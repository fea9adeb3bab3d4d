#pragma once
// The repair screen, shown when the vehicle's hit points run out: a quick repair for cash, a retry of
// the level, or a skip bought with a rewarded advert. It pauses the game while it is open.

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/ui/UIScreenHandler.h"

namespace engine {
class Text;
}

namespace game {

class RestoreScreenHandler : public UIScreenHandler {
  public:
    // The reference canvas size, pixels.
    static constexpr int canvasDefaultWidth = 1920;
    static constexpr int canvasDefaultHeight = 1080;

    engine::Weak<engine::Text> text;

    // The three buttons; each acts only while no other button's call runs.
    void QuickRepair();
    void Retry();
    void SkipLevel();

    bool canClickButtons() const { return _canClickButtons; }

  protected:
    void OpenSetup() override;
    void CloseSetup() override;

  private:
    // Runs call with the buttons locked, unless they are locked already.
    template <class F>
    void Click(F&& call);

    bool _canClickButtons = true;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<RestoreScreenHandler>& type);
    CD_FIELDS(RestoreScreenHandler, text, _canClickButtons)
};

}  // namespace game

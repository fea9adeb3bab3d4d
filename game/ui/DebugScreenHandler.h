#pragma once
// The developer screen: relock the vehicles, refresh the interface after the saved data was reset, add
// cash. Reached from the developer entry the password prompt (DebugActivator) switches on; UIManager
// holds no field for it.

#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/ui/UIScreenHandler.h"

namespace game {

class DebugScreenHandler : public UIScreenHandler {
  public:
    // Every vehicle but the starter (id 0) is no longer owned; the garage, the progress labels and the
    // store follow. The vehicle being driven stays.
    void LockEverything();
    // Refreshes the cash and progress labels, the garage and the HUD's control scheme from the records as
    // they are now; it deletes nothing itself (run it after the save store's DeleteSavedData).
    void ClearData();
    // 100,000 more cash, saved, in every cash label.
    void Add100000Cash();

    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<DebugScreenHandler>& type);

  protected:
    // Hides the banner.
    void OpenSetup() override;
};

}  // namespace game

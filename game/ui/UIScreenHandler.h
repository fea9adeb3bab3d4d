#pragma once
// Base of every screen: a full-screen panel that UIManager shows one at a time. A screen's only hooks
// into opening and closing are the four virtual operations; screens change only through UIManager.

#include "engine/core/Component.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace game {

class UIScreenHandler : public engine::Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<UIScreenHandler>& type);

    // Runs OpenSetup unless the screen was already the current one, then activates its object.
    void OpenScreen(bool IsOpeningSameScreen);
    // Runs CloseSetup, then deactivates the screen's object.
    void CloseScreen();

    // The message box was shown, or closed, above this screen.
    virtual void OnPopupMessageShow() {}
    virtual void OnPopupMessageClose() {}

  protected:
    // Before the screen's object becomes active, when it replaces another screen.
    virtual void OpenSetup() {}
    // When the screen is closed, before its object is deactivated.
    virtual void CloseSetup() {}
};

}  // namespace game

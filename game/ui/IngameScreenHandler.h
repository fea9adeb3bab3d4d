#pragma once
// The in-game HUD: the driving controls in the player's scheme, hand side and size, the run timer, the
// level title, the message strip and the vehicle button that opens the garage over the level.

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/ui/UIScreenHandler.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class ColorChangeEffect;
class IngamePopupMessage;

// The vehicle the last level completion unlocked, until the player opens the garage from the HUD.
struct UnlockedVehicle {
    bool unlocked = false;
    int vehicleId = 0;
};
CD_RECORD(UnlockedVehicle, unlocked, vehicleId)

class IngameScreenHandler : public UIScreenHandler {
  public:
    engine::Weak<game::IngamePopupMessage> IngamePopupMessage;
    // Root of every driving control; mirrored for the left hand.
    engine::Weak<engine::GameObject> controls;
    engine::Weak<engine::GameObject> steeringWheel;
    engine::Weak<engine::GameObject> arrows;
    engine::Weak<engine::GameObject> tiltGas;
    engine::Weak<engine::GameObject> tiltBreak;
    engine::Weak<engine::GameObject> gasAndBreakButtons;
    // Colour-cycling highlight of the vehicle button, enabled while a new vehicle waits to be seen.
    engine::Weak<ColorChangeEffect> vehicleButtonHighlight;
    engine::Weak<engine::Text> timeText;
    engine::Weak<engine::Text> levelTitle;

    // Shows the controls of the stored scheme; a stored value outside the schemes changes nothing.
    void UpdateInputMethod();
    // Mirrors and scales the controls for the stored hand and size.
    void UpdateInputHandAndSize();
    // Shows time (seconds) as "mm:ss".
    void UpdateTimer(float time);
    // Announces a vehicle the level just completed unlocked.
    void NewVehicleUnlocked(UnlockedVehicle vehicle);
    void NewVehicleUnlocked(bool unlocked, int vehicleId) {
        NewVehicleUnlocked(UnlockedVehicle{unlocked, vehicleId});
    }
    // The HUD's vehicle button: the garage as a modal screen over the paused level.
    void OpenVehicleSelect();

    const UnlockedVehicle& unlockedVehicle() const { return _unlockedVehicle; }

    // The highlight starts as the stored unlock says (off), not pulsing from the HUD's first showing.
    void Awake() override;

  protected:
    void OpenSetup() override;
    void CloseSetup() override;

  private:
    UnlockedVehicle _unlockedVehicle;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<IngameScreenHandler>& type);
    CD_FIELDS(IngameScreenHandler, IngamePopupMessage, controls, steeringWheel, arrows, tiltGas, tiltBreak,
              gasAndBreakButtons, vehicleButtonHighlight, timeText, levelTitle, _unlockedVehicle)
};

}  // namespace game

/*
 * Drives the HUD from the stored settings, the time handed in and one remembered unlock.
 * UpdateInputMethod decides which controls are active and UpdateInputHandAndSize their side and
 * scale; both read the settings afresh and do nothing without a save manager. An unlock travels
 * from NewVehicleUnlocked through _unlockedVehicle to OpenVehicleSelect, which hands it to the
 * garage and pauses the level. OpenSetup lifts that pause when the HUD opens again.
 */
#include "game/ui/IngameScreenHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SaveDataManager.h"
#include "game/gameplay/ColorChangeEffect.h"
#include "game/ui/GarageScreenHandler.h"
#include "game/ui/IngamePopupMessage.h"
#include "game/ui/ScreenCalls.h"
#include "game/ui/TimeFormat.h"
#include "game/ui/UIManager.h"
#include "game/vehicles/InputControlManager.h"

#include <glm/vec3.hpp>

namespace game {
namespace {

using Method = SettingsData::InputMethod;

GarageScreenHandler* Garage() {
    const UIManager* manager = UIManager::Instance.Get();
    return manager ? manager->garageScreen.Get() : nullptr;
}

void Highlight(const engine::Weak<ColorChangeEffect>& effect, bool on) {
    if (ColorChangeEffect* e = effect.Get()) e->SetEnabled(on);
}

void SetScale(engine::GameObject* object, float x, float y) {
    if (object) object->transform().SetLocalScale({x, y, 0.0f});
}

// Moves the pivot while the rectangle stays where it is on screen.
void ChangePivotWithoutMoving(engine::RectTransform& rect, glm::vec2 newPivot) {
    const engine::Rect r = rect.rect();
    // The distance the pivot travels, in the parent's units; a mirrored rectangle's negative scale
    // gives it the right sign. For a 200 by 200 rectangle at scale 1, going from (0.5, 0.5) to (0,
    // 0) gives (100, 100), so the position drops by 100 on both axes to the lower left corner. It
    // has to be worked out before SetPivot replaces the old pivot.
    const glm::vec2 delta = (rect.pivot() - newPivot) * glm::vec2(r.width, r.height) * rect.localScale();
    rect.SetPivot(newPivot);
    rect.SetLocalPosition(rect.localPosition() - delta);
}

}  // namespace

void IngameScreenHandler::Awake() {
    Highlight(vehicleButtonHighlight, _unlockedVehicle.unlocked);
}

void IngameScreenHandler::OpenSetup() {
    // Takes down the 3D display that the garage's own OpenSetup switches on; the camera call below
    // likewise reverses the one made there.
    if (const GarageScreenHandler* garage = Garage()) ui::Show(garage->garage, false);
    ui::EnableInGameCamera(true);
    ui::SetPause(false);
    ui::ShowTopBanner();
    ui::StopSound();
}

void IngameScreenHandler::CloseSetup() {
    InputControlManager::ClearAll();
    if (game::IngamePopupMessage* strip = IngamePopupMessage.Get()) strip->HideMessage();
    // Only the highlight goes out. _unlockedVehicle is kept, so the next OpenVehicleSelect still
    // leads to the new vehicle.
    Highlight(vehicleButtonHighlight, false);
}

void IngameScreenHandler::UpdateInputMethod() {
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    if (!store) return;
    const Method method = store->settings.inputMethod;
    // Without this exit an unknown value would hide the wheel, the arrows and both tilt controls,
    // yet still show gasAndBreakButtons, whose test is "not Tilt".
    if (method != Method::SteeringWheel && method != Method::Arrows && method != Method::Tilt) return;
    ui::Show(steeringWheel, method == Method::SteeringWheel);
    ui::Show(arrows, method == Method::Arrows);
    ui::Show(gasAndBreakButtons, method != Method::Tilt);
    ui::Show(tiltGas, method == Method::Tilt);
    ui::Show(tiltBreak, method == Method::Tilt);
}

// The panel is mirrored for the left hand; the arrows and the wheel take a negative x scale inside it so
// their pictures stay unmirrored. The wheel grows about its bottom corner on the hand's side.
void IngameScreenHandler::UpdateInputHandAndSize() {
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    if (!store) return;
    const bool right = store->settings.isInputHandRight;
    const float size = store->settings.SizeFactor();
    // For the left hand at size 1.2 the panel has x scale -1 and the arrows -1.2; multiplied they
    // give +1.2, so the picture is not mirrored.
    const float signedSize = right ? size : -size;
    const float pivotX = right ? 0.0f : 1.0f;
    if (engine::GameObject* panel = controls.Get()) {
        SetScale(panel, right ? 1.0f : -1.0f, panel->transform().localScale().y);
    }
    if (engine::GameObject* arrowPanel = arrows.Get()) {
        SetScale(arrowPanel, signedSize, size);
        if (auto* rect = arrowPanel->GetComponent<engine::RectTransform>())
            rect->SetPivot({pivotX, rect->pivot().y});
    }
    // These take no negative scale, so for the left hand they are mirrored along with the panel.
    SetScale(gasAndBreakButtons.Get(), size, size);
    SetScale(tiltGas.Get(), size, size);
    SetScale(tiltBreak.Get(), size, size);
    engine::GameObject* wheel = steeringWheel.Get();
    auto* rect = wheel ? wheel->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const glm::vec3 scale = wheel->transform().localScale();
    // Corrects only the sign, at the old size, while the pivot is still at the centre where the
    // last call left it, so the wheel turns over in place. Flipped about a corner, it would land
    // on the other side of that corner.
    if ((right && scale.x < 0.0f) || (!right && scale.x > 0.0f)) SetScale(wheel, -scale.x, scale.y);
    ChangePivotWithoutMoving(*rect, {pivotX, 0.0f});
    // Must sit between the two pivot moves. For the right hand, a wheel 200 wide going from scale
    // 1 to 1.5 keeps its left edge and gains 100 on the right; the pivot then returns to the new
    // centre.
    SetScale(wheel, signedSize, size);
    ChangePivotWithoutMoving(*rect, {0.5f, 0.5f});
}

void IngameScreenHandler::UpdateTimer(float time) {
    if (engine::Text* text = timeText.Get()) text->SetText(FormatMinutesSeconds(time));
}

void IngameScreenHandler::NewVehicleUnlocked(UnlockedVehicle vehicle) {
    if (game::IngamePopupMessage* strip = IngamePopupMessage.Get())
        strip->ShowMessage("New car has been unlocked.", true, 3.0f);
    // Only one unlock is remembered, so a later one replaces one not yet seen. The message and the
    // highlight do not depend on vehicle.unlocked, so call this only for a real unlock.
    _unlockedVehicle = vehicle;
    Highlight(vehicleButtonHighlight, true);
}

void IngameScreenHandler::OpenVehicleSelect() {
    GarageScreenHandler* garage = Garage();
    // The unlock is used up here, so later openings keep the vehicle last displayed. Without a
    // garage the flag stays set for the next try.
    if (_unlockedVehicle.unlocked && garage) {
        garage->SetGarageVehicle(_unlockedVehicle.vehicleId);
        _unlockedVehicle.unlocked = false;
    }
    Highlight(vehicleButtonHighlight, false);
    if (UIManager* manager = UIManager::Instance.Get()) manager->OpenModalScreen(garage);
    ui::SetPause(true);
}

CD_REGISTER_COMPONENT(IngameScreenHandler, UIScreenHandler);

void IngameScreenHandler::Describe(engine::ComponentType<IngameScreenHandler>& type) {
    // NewVehicleUnlocked has two overloads, so its bare address would be ambiguous; the cast picks
    // the one taking a plain bool and int.
    type.Operation("UpdateInputMethod", &IngameScreenHandler::UpdateInputMethod)
        .Operation("UpdateInputHandAndSize", &IngameScreenHandler::UpdateInputHandAndSize)
        .Operation("UpdateTimer", &IngameScreenHandler::UpdateTimer)
        .Operation("NewVehicleUnlocked", static_cast<void (IngameScreenHandler::*)(bool, int)>(
                                             &IngameScreenHandler::NewVehicleUnlocked))
        .Operation("OpenVehicleSelect", &IngameScreenHandler::OpenVehicleSelect);
}

}  // namespace game

/*
 * Binds keys, triggers and a stick to two named axes, and passes their readings on to the control
 * store or, for tilt steering, to the accelerometer reading. Awake sets up the bindings that Apply
 * reads, and OnDestroy removes them. Apply runs in both the fixed and the frame update; the
 * remembered readings keep the second call from writing the same change again.
 */
#include "game/vehicles/DesktopDrivingInput.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/inputmap/InputMap.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/TouchScreenKeyboardHost.h"
#include "game/core/SaveDataManager.h"
#include "game/vehicles/InputControlManager.h"

namespace game {

void DesktopDrivingInput::Awake() {
    engine::InputMap* map = scene().GetSystem<engine::InputMap>();
    if (!map) return;
    using engine::GamepadAxis;
    using engine::Key;
    // Clearing the name first keeps bindings from piling up if it is already bound in this map.
    map->Unbind(kAccelerate);
    map->BindAxis(kAccelerate, engine::KeyAxis{Key::Down, Key::Up});
    map->BindAxis(kAccelerate, engine::KeyAxis{Key::S, Key::W});
    map->BindAxis(kAccelerate, engine::StickAxis{GamepadAxis::RightTrigger});
    // The negative factor sets the left trigger against the right one on the same axis.
    map->BindAxis(kAccelerate, engine::StickAxis{GamepadAxis::LeftTrigger, -1.0f});
    map->Unbind(kSteer);
    map->BindAxis(kSteer, engine::KeyAxis{Key::Left, Key::Right});
    map->BindAxis(kSteer, engine::KeyAxis{Key::A, Key::D});
    map->BindAxis(kSteer, engine::StickAxis{GamepadAxis::LeftX});
}

void DesktopDrivingInput::OnDestroy() {
    if (engine::InputMap* map = scene().GetSystem<engine::InputMap>()) {
        map->Unbind(kAccelerate);
        map->Unbind(kSteer);
    }
}

void DesktopDrivingInput::Apply() {
    const engine::InputMap* map = scene().GetSystem<engine::InputMap>();
    InputControlManager* store = InputControlManager::Instance.Get();
    // Leaving before the comparison keeps the remembered readings as they were, so a key still
    // held when the store appears is written then.
    if (!map || !store) return;
    // While the player types into an on-screen keyboard the keys are letters, not pedals: the bindings
    // read as let go.
    const bool typing = engine::TouchScreenKeyboardHost::AnyVisible(scene());
    // A key held at 1 when typing starts now reads 0, which differs from the remembered value and
    // so writes a single release.
    const float accelerate = typing ? 0.0f : map->GetAxis(kAccelerate);
    if (accelerate != _accelerate) {
        store->SetValue(InputControlManager::Input::Acceleration, accelerate);
        _accelerate = accelerate;
    }
    const float steer = typing ? 0.0f : map->GetAxis(kSteer);
    if (steer == _steer) return;
    _steer = steer;
    const SaveDataManager* save = SaveDataManager::Instance.Get();
    engine::Input* input = scene().GetSystem<engine::Input>();
    if (save && input && save->settings.inputMethod == SettingsData::InputMethod::Tilt) {
        // Starts from the present reading so that y and z are kept and only x is replaced.
        glm::vec3 reading = input->acceleration();
        reading.x = steer;
        input->SetAccelerometer(reading);
    } else {
        store->SetValue(InputControlManager::Input::Rotate, steer);
    }
}

CD_REGISTER_COMPONENT(DesktopDrivingInput);

}  // namespace game

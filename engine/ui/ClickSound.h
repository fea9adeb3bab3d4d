#pragma once
// The click a control plays when it is clicked (Button, Toggle): its clip goes to the scene's
// AudioSystem as a one-shot, so it is heard to its end when the click closes the control's screen, and
// through the listener pause, in a menu opened over a paused game. Scene data names the clip by its
// file under the assets folder ("sounds/click.wav"; "" for silent).

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace engine {

class Scene;

// Nothing for a null clip or a scene without audio (a UI test, a tool): the control clicks in silence.
void PlayClickSound(Scene& scene, const std::shared_ptr<const AudioClip>& clip);

// The getter and setter of a control's clickSound for its Describe's Asset line.
inline constexpr auto ClickSoundName = [](const auto& control) { return ClipAssetName(control.clickSound); };
inline constexpr auto SetClickSound = [](auto& control, const std::string& name) {
    control.clickSound = LoadClipAsset(name);
};

}  // namespace engine

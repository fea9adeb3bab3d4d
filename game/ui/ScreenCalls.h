#pragma once
// What the screens ask of the session, the sound queue and the ad manager when they open and close,
// each a no-op while that manager is not in the scene.

#include "engine/core/Weak.h"
#include "game/core/SoundManager.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game::ui {

// Activates or deactivates the object, if it is there.
void Show(const engine::Weak<engine::GameObject>& object, bool on);
// Sets the text, if it is there.
void Write(const engine::Weak<engine::Text>& text, const std::string& value);

// GameManager::SetPause on the live session.
void SetPause(bool pause);
// GameManager::IsInGame of the live session; false without one.
bool IsInGame();
// Switches the session's in-game camera on or off.
void EnableInGameCamera(bool on);
// The sound queue: one sound at once instead of the queue, one after it, or silence.
void PlayAlone(SoundManager::Sound sound, float volume, bool loop);
void PlayNext(SoundManager::Sound sound, float volume, bool loop);
void StopSound();
// AdMob_Manager::HideBannerAd(false): the menus' banner goes while the screen is up.
void HideBanner();
// AdMob_Manager::LoadBannerAd with the smart banner at the top (or bottom), shown at once, in slot 0.
void ShowTopBanner();
void ShowBottomBanner();

}  // namespace game::ui

/*
 * Small free functions through which screens reach shared managers without holding pointers to
 * them. Each looks up its weak reference or manager singleton at the moment of the call and does
 * nothing when the lookup gives null. No state is kept here, so a manager that appears or goes
 * away between two calls is picked up by the next one.
 */
#include "game/ui/ScreenCalls.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMob_Manager.h"
#include "game/core/GameManager.h"

namespace game::ui {

void Show(const engine::Weak<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void Write(const engine::Weak<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

void SetPause(bool pause) {
    if (GameManager* session = game::GameManager::Instance.Get()) session->SetPause(pause);
}

// Unlike its neighbours this makes no Instance check of its own; it relies on the answer of the
// static InLevel.
bool IsInGame() {
    return GameManager::InLevel();
}

void EnableInGameCamera(bool on) {
    const GameManager* session = game::GameManager::Instance.Get();
    // A missing session and an unset camera both end as null here, so one test covers both.
    if (engine::Camera* camera = session ? session->inGameCamera.Get() : nullptr) camera->SetEnabled(on);
}

void PlayAlone(SoundManager::Sound sound, float volume, bool loop) {
    if (SoundManager* sounds = SoundManager::Instance.Get())
        sounds->PlaySoundWithoutQueue(sound, volume, loop);
}

void PlayNext(SoundManager::Sound sound, float volume, bool loop) {
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->AddSoundToQueue(sound, volume, loop);
}

void StopSound() {
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->StopSound();
}

void HideBanner() {
    if (AdMob_Manager* ads = AdMob_Manager::instance.Get()) ads->HideBannerAd(false);
}

void ShowTopBanner() {
    if (AdMob_Manager* ads = AdMob_Manager::instance.Get())
        ads->LoadBannerAd(BannerSizeType::SMARTBANNER, sdk::ads::BannerAnchor::Top, true, 0);
}

void ShowBottomBanner() {
    if (AdMob_Manager* ads = AdMob_Manager::instance.Get())
        ads->LoadBannerAd(BannerSizeType::SMARTBANNER, sdk::ads::BannerAnchor::Bottom, true, 0);
}

}  // namespace game::ui

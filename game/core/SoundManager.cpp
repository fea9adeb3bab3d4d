/*
 * Plays the game's sounds one after another. Awake claims the instance slot and gives each source
 * an object and a clip if it has none. Callers put sources in a queue, and Update takes one entry
 * from the front in a frame when the current source is not playing, handing it to PlaySound.
 * StopSound and PlaySoundWithoutQueue cut that queue short. Queue and current source hold weak
 * references, so a source that is gone reads as null and is skipped.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SingletonSlot.h"
#include "engine/io/AssetsDir.h"
#include "engine/io/BoundedFile.h"
#include "engine/io/Settings.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/scenedata/TemplateLoader.h"

#include <exception>
#include <filesystem>
#include <string>

namespace game {
namespace {

std::filesystem::path AssetsDir(engine::Scene& scene) {
    if (const auto* templates = scene.services().Get<engine::TemplateLoader>()) return templates->assetsDir();
    return engine::FindAssetsDir();
}

}  // namespace

SoundManager::ClipSetting SoundManager::ClipSettingOf(Sound sound) {
    switch (sound) {
        case Sound::MainMenu:
            return {"sounds.mainMenu", "sounds/main_menu.wav"};
        case Sound::CarBroken:
            return {"sounds.carBroken", "sounds/car_broken.wav"};
        case Sound::Triumphant:
            return {"sounds.triumphant", "sounds/triumphant.wav"};
    }
    // Reached for a value outside the enum: both key and fallback are empty.
    return {};
}

void SoundManager::CheckClipSettings(engine::Scene& scene, const engine::Settings& settings) {
    for (const Sound sound : {Sound::MainMenu, Sound::CarBroken, Sound::Triumphant}) {
        const ClipSetting setting = ClipSettingOf(sound);
        const std::filesystem::path file = AssetsDir(scene) / settings.GetString(setting.key, setting.fallback);
        std::error_code error;
        // The error_code overload does not throw; a path that cannot be examined also counts as
        // absent here.
        if (!std::filesystem::exists(file, error)) continue;
        if (const std::string problem = engine::CheckRegularFile(file, engine::kMaxSoundFileBytes);
            !problem.empty()) {
            throw engine::SettingsError(fmt::format("setting '{}' from {}: the sound {} {}", setting.key,
                                                    settings.SourceOf(setting.key), file.string(), problem));
        }
    }
}

void SoundManager::Awake() {
    // A duplicate leaves before it makes child objects or loads clips.
    if (!Instance.Claim(*this, engine::Duplicates::DestroyComponent)) return;
    MakeSource(mainMenu, Sound::MainMenu, "mainMenu");
    MakeSource(carBroken, Sound::CarBroken, "carBroken");
    MakeSource(triumphant, Sound::Triumphant, "triumphant");
}

void SoundManager::MakeSource(engine::Weak<engine::AudioSource>& slot, Sound sound, std::string_view name) {
    engine::AudioSource* source = slot.Get();
    if (!source) {
        source = &scene().CreateObject(std::string(name), &gameObject()).AddComponent<engine::AudioSource>();
        slot = source;
    }
    // A clip from the scene data wins over the setting.
    if (source->clip) return;
    const ClipSetting setting = ClipSettingOf(sound);
    std::string file(setting.fallback);
    try {
        if (const auto* settings = scene().services().Get<engine::Settings>()) {
            file = settings->GetString(setting.key, setting.fallback);
        }
        // The folder lookup stays inside the try so that its failure also ends in the silent clip.
        source->clip = engine::AudioClip::Load(AssetsDir(scene()) / file);
    } catch (const std::exception& e) {
        // A bad setting or no assets folder: the game goes on with a silent clip.
        engine::Log::Error("SoundManager: the clip of '{}' cannot be found ({}); it plays silence", name,
                           e.what());
        source->clip = std::make_shared<engine::AudioClip>(std::string(name), 0.0);
    }
}

void SoundManager::OnDestroy() {}

// Null for a source that is gone or a value outside the enum; AddSoundToQueue then logs a warning
// and PlaySound does nothing.
engine::AudioSource* SoundManager::Source(Sound sound) const {
    switch (sound) {
        case Sound::MainMenu:
            return mainMenu.Get();
        case Sound::CarBroken:
            return carBroken.Get();
        case Sound::Triumphant:
            return triumphant.Get();
    }
    return nullptr;
}

std::vector<engine::Weak<engine::AudioSource>> SoundManager::audioQueue() const {
    return {_audioQueue.begin(), _audioQueue.end()};
}

// The values are written to the source at once, not kept with the queue entry. Queue one source at
// volume 0.5 and again at 1.0 before it starts, and both entries play at 1.0.
void SoundManager::AddSoundToQueue(engine::AudioSource* audio, float volume, bool loop) {
    if (!audio) {
        engine::Log::Warning("SoundManager.AddSoundToQueue: no audio source; nothing queued");
        return;
    }
    audio->pitch = 1.0f;
    audio->volume = volume;
    audio->loop = loop;
    audio->ignoreListenerPause = true;
    _audioQueue.emplace_back(audio);
}

// A null audio still empties the queue.
void SoundManager::PlaySoundWithoutQueue(engine::AudioSource* audio, float volume, bool loop) {
    _audioQueue.clear();
    AddSoundToQueue(audio, volume, loop);
}

// Leaves the queue alone, so a direct call cuts off the current sound and the queued ones follow
// when this one ends.
void SoundManager::PlaySound(engine::AudioSource* audio) {
    if (!audio || audio->isPlaying()) return;
    if (engine::AudioSource* current = _currentAudio.Get()) current->Stop();
    _currentAudio = audio;
    audio->Play();
}

void SoundManager::StopSound() {
    // Without this the next Update would start the next queued sound.
    _audioQueue.clear();
    if (engine::AudioSource* current = _currentAudio.Get()) current->Stop();
}

void SoundManager::Update() {
    if (_audioQueue.empty()) return;
    const engine::AudioSource* current = _currentAudio.Get();
    // A looping sound holds the queue back until something stops it.
    if (current && current->isPlaying()) return;
    engine::Weak<engine::AudioSource> next = _audioQueue.front();
    // Removed before playing, so an entry whose source is gone cannot block those behind it.
    _audioQueue.pop_front();
    PlaySound(next.Get());  // a source that already plays is dropped
}

CD_REGISTER_COMPONENT(SoundManager);

// The casts pick the overloads that take a Sound, since a bare member name would be ambiguous.
void SoundManager::Describe(engine::ComponentType<SoundManager>& type) {
    using Sound = SoundManager::Sound;
    type.ReadOnly("_audioQueue", &SoundManager::audioQueue)
        .Operation("AddSoundToQueue",
                   static_cast<void (SoundManager::*)(Sound, float, bool)>(&SoundManager::AddSoundToQueue))
        .Operation("PlaySoundWithoutQueue", static_cast<void (SoundManager::*)(Sound, float, bool)>(
                                                &SoundManager::PlaySoundWithoutQueue))
        .Operation("PlaySound", static_cast<void (SoundManager::*)(Sound)>(&SoundManager::PlaySound))
        .Operation("StopSound", &SoundManager::StopSound);
}

}  // namespace game

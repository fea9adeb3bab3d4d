#pragma once
// The music and jingles, one at a time from a queue: screens queue a sound, replace the queue with one,
// or stop everything, and each frame the next queued sound starts as soon as nothing plays. The three
// sources play through the game's audio pause.
//
// Sources the scene data does not give are made on child objects, with the clips that the settings
// "sounds.mainMenu", "sounds.carBroken" and "sounds.triumphant" name (paths below assets/).

#include "engine/core/Component.h"
#include "engine/core/SingletonSlot.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class Scene;
class Settings;
}  // namespace engine

namespace game {

class SoundManager : public engine::Component {
  public:
    // The three sounds by name, for scene-data bindings and scripts.
    enum class Sound : std::int32_t { MainMenu = 0, CarBroken = 1, Triumphant = 2 };

    // The first instance; a later one destroys itself.
    static inline engine::SingletonSlot<SoundManager> Instance;

    // Scene values: menu music, the wrecked vehicle, the fanfare of a finished level.
    engine::Weak<engine::AudioSource> mainMenu;
    engine::Weak<engine::AudioSource> carBroken;
    engine::Weak<engine::AudioSource> triumphant;

    // The setting naming each sound's clip, and the clip used when it is absent.
    struct ClipSetting {
        std::string_view key;
        std::string_view fallback;
    };
    static ClipSetting ClipSettingOf(Sound sound);
    // Throws SettingsError naming the setting, the file and why when a sound setting names a file that
    // exists but cannot be a clip (a FIFO, a device, a folder, one over kMaxSoundFileBytes): the setting
    // is wrong. A missing file is not checked here: it plays silence, as a sound left out should.
    static void CheckClipSettings(engine::Scene& scene, const engine::Settings& settings);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Sets pitch 1, volume and looping, lets the source play through the audio pause, and queues it.
    void AddSoundToQueue(engine::AudioSource* audio, float volume, bool loop);
    // Empties the queue, then AddSoundToQueue: the sound starts once the current one has stopped.
    void PlaySoundWithoutQueue(engine::AudioSource* audio, float volume, bool loop);
    // Nothing if audio already plays; else stops the current sound and starts audio as the current one.
    void PlaySound(engine::AudioSource* audio);
    // Empties the queue and stops the current sound.
    void StopSound();

    // The same by name.
    void AddSoundToQueue(Sound sound, float volume, bool loop) {
        AddSoundToQueue(Source(sound), volume, loop);
    }
    void PlaySoundWithoutQueue(Sound sound, float volume, bool loop) {
        PlaySoundWithoutQueue(Source(sound), volume, loop);
    }
    void PlaySound(Sound sound) { PlaySound(Source(sound)); }

    engine::AudioSource* Source(Sound sound) const;
    engine::AudioSource* currentAudio() const { return _currentAudio.Get(); }
    // The queue, next first.
    std::vector<engine::Weak<engine::AudioSource>> audioQueue() const;

  private:
    void MakeSource(engine::Weak<engine::AudioSource>& slot, Sound sound, std::string_view name);

    engine::Weak<engine::AudioSource> _currentAudio;
    std::deque<engine::Weak<engine::AudioSource>> _audioQueue;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<SoundManager>& type);
    CD_FIELDS(SoundManager, mainMenu, carBroken, triumphant, _currentAudio)
};

CD_ENUM(SoundManager::Sound, MainMenu, CarBroken, Triumphant)

}  // namespace game

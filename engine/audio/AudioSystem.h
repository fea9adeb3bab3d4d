#pragma once
// Runs the scene's sounds through a backend: starts and stops voices for the AudioSources, carries
// their volume, pitch and looping to the backend each frame, and applies the listener pause.
// Add it while building the scene: AudioSystem::Install(scene) (headless) or with the desktop backend.

#include "engine/audio/AudioBackend.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Weak.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
class Scene;

class AudioSystem : public SceneSystem {
  public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    // The scene's audio system, added with the given backend (headless when null) if it has none yet.
    // Call while building the scene, not from inside a frame.
    static AudioSystem& Install(Scene& scene, std::unique_ptr<AudioBackend> backend = nullptr);

    // Replaces the backend (the desktop swaps in SDL_mixer once its device is open): looping sources
    // that are playing go on from the new one (paused ones stay paused); one-shots and other sounds
    // started on the old one end there.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }

    // Plays the clip once to its end with no source behind it (a button's click): the sound outlives the
    // object that asked for it, so a click that closes its screen is still heard, and it plays through
    // the listener pause, since the menus that click are the ones shown while the game is paused.
    // Returns 0 when the backend cannot play it.
    VoiceId PlayOneShot(const AudioClip& clip, float volume = 1.0f);

    // The sources with a voice that is still playing (or held by a pause), in start order.
    std::vector<const AudioSource*> PlayingSources() const;

    void OnFrameStart(Scene& scene) override;
    void OnShutdown(Scene& scene) override;

  private:
    friend class AudioSource;
    VoiceId Start(AudioSource& source);
    void Stop(AudioSource& source);
    void Sync(AudioSource& source, VoiceId voice);
    bool Paused(const AudioSource& source) const;
    void StopOneShots();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<std::pair<VoiceId, Weak<AudioSource>>> voices_;
    std::vector<VoiceId> oneShots_;
    double lastRealtime_ = -1.0;
    bool listenerPaused_ = false;
};

}  // namespace engine

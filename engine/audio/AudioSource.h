#pragma once
// Plays a clip from a scene object: volume, pitch, looping, and whether it keeps playing through the
// listener pause. Needs an AudioSystem in the scene; without one Play logs a warning and plays nothing.

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <memory>

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<AudioSource>& type);

    std::shared_ptr<const AudioClip> clip;
    // 0..1; changes apply to the playing sound from the next frame.
    float volume = 1.0f;
    // Playback rate (1 = normal); the headless backend shortens or lengthens the sound by it.
    float pitch = 1.0f;
    bool loop = false;
    // Keeps playing while AudioListener::SetPause(true) holds.
    bool ignoreListenerPause = false;
    // Starts the clip when the source is first enabled.
    bool playOnAwake = false;

    // Starts the clip from its beginning (restarting it if it plays). Nothing without a clip.
    void Play();
    void Stop();
    // Holds the sound where it is; Play starts over, UnPause goes on.
    void Pause();
    void UnPause();
    // True from Play until Stop, Pause or the end of a non-looping clip. A sound held by the listener
    // pause still counts as playing.
    bool isPlaying() const;
    // Seconds into the clip.
    double time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;
    AudioSystem* System() const;

    VoiceId voice_ = 0;
    bool paused_ = false;
};

}  // namespace engine

/*
 * Controls one sound on behalf of a scene object, through the scene's AudioSystem. Play stores the
 * voice id that the system returns, and the other calls act on that id, with 0 meaning there is
 * nothing to act on. The id stays set after a clip runs out, so whether it still sounds is asked
 * of the backend.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {

AudioSystem* AudioSource::System() const {
    return scene().GetSystem<AudioSystem>();
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on '{}': Play without a clip", gameObject().path());
        return;
    }
    AudioSystem* system = System();
    if (!system) {
        Log::Warning("AudioSource on '{}': the scene has no AudioSystem; '{}' is not played",
                     gameObject().path(), clip->name());
        return;
    }
    // The system's Stop looks up the old voice through voice_, so it has to run before the new id
    // is stored.
    if (voice_ != 0) system->Stop(*this);
    // Cleared before Start, which would otherwise begin the new voice paused.
    paused_ = false;
    // Becomes 0 when the backend cannot play the clip, which leaves the source stopped.
    voice_ = system->Start(*this);
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    if (AudioSystem* system = System()) system->Stop(*this);
    // Cleared even without a system, so a second Stop, such as OnDestroy after OnDisable, does
    // nothing.
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (voice_ == 0 || paused_) return;
    paused_ = true;
    if (AudioSystem* system = System()) system->backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (voice_ == 0 || !paused_) return;
    paused_ = false;
    // Sync instead of a plain resume: if the listener pause is on and not ignored, the voice must
    // stay held. It also passes on volume, pitch and loop changes.
    if (AudioSystem* system = System()) system->Sync(*this, voice_);
}

bool AudioSource::isPlaying() const {
    if (voice_ == 0 || paused_) return false;
    const AudioSystem* system = System();
    // A voice that has ended keeps its id here, which is harmless because backends never reuse
    // ids.
    return system && system->backend().IsPlaying(voice_);
}

double AudioSource::time() const {
    const AudioSystem* system = voice_ != 0 ? System() : nullptr;
    return system ? system->backend().Position(voice_) : 0.0;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

namespace {

std::string ClipName(const AudioSource& source) {
    return ClipAssetName(source.clip);
}

void SetClip(AudioSource& source, const std::string& name) {
    source.clip = LoadClipAsset(name);
}

}  // namespace

CD_REGISTER_COMPONENT(AudioSource);

void AudioSource::Describe(ComponentType<AudioSource>& type) {
    // The clip is exchanged as an asset name through the two helpers above, while the plain values
    // bind straight to their members.
    type.Asset("clip", ClipName, SetClip, AssetFile{})
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .ReadOnly("isPlaying", &AudioSource::isPlaying)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}

}  // namespace engine

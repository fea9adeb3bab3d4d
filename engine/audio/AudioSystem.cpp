/*
 * Keeps the list of voices started for sources and the list of one-shots, and passes their state
 * to the backend it owns. Sources call Start, Stop and Sync directly; once a frame OnFrameStart
 * pushes current settings, advances the backend and drops voices that are finished or whose source
 * is gone. Sources are held weakly, so a destroyed one is noticed at the next frame start.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>()) {}

AudioSystem& AudioSystem::Install(Scene& scene, std::unique_ptr<AudioBackend> backend) {
    return scene.GetOrAddSystem<AudioSystem>(std::move(backend));
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // A loop (music, an engine) is meant to be heard for as long as it plays, so it starts again on the
    // new backend; a one-shot that began on the old one would only be heard late, so it is over.
    std::vector<Weak<AudioSource>> loops;
    for (const auto& [voice, weak] : voices_) {
        AudioSource* source = weak.Get();
        // Asked before the voice is stopped below, since afterwards it would no longer count as
        // playing. Paused loops pass too, and Start brings them back paused.
        if (source && source->loop && source->voice_ == voice && backend_->IsPlaying(voice))
            loops.push_back(weak);
        // Goes to the backend directly, because this class's Stop would erase from voices_ while
        // it is being iterated.
        backend_->Stop(voice);
        if (source) source->voice_ = 0;
    }
    // Emptied before the restart, as Start adds the new voices to this list.
    voices_.clear();
    StopOneShots();
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
    for (const Weak<AudioSource>& weak : loops) {
        // The loop begins again from the start of its clip; its old position is not carried over.
        if (AudioSource* source = weak.Get()) source->voice_ = Start(*source);
    }
}

bool AudioSystem::Paused(const AudioSource& source) const {
    // Two independent holds: the source's own pause counts even when it ignores the listener
    // pause.
    return source.paused_ || (listenerPaused_ && !source.ignoreListenerPause);
}

// Does not write the source's voice_; the caller stores the returned id. A failed start is not
// listed.
VoiceId AudioSystem::Start(AudioSource& source) {
    // Read afresh so that a sound started after SetPause in the same frame begins held, not
    // audible until the next frame.
    listenerPaused_ = AudioListener::pause();
    const VoiceId voice = backend_->Play(*source.clip, VoiceParams{source.volume, source.pitch, source.loop});
    if (voice == 0) return 0;
    if (Paused(source)) backend_->SetPaused(voice, true);
    voices_.emplace_back(voice, Weak<AudioSource>(source));
    return voice;
}

void AudioSystem::StopOneShots() {
    for (const VoiceId voice : oneShots_) backend_->Stop(voice);
    oneShots_.clear();
}

// One-shots have no source, so Sync and the listener pause do not reach them. They play at normal
// pitch until they end, the backend is replaced or the system shuts down.
VoiceId AudioSystem::PlayOneShot(const AudioClip& clip, float volume) {
    const VoiceId voice = backend_->Play(clip, VoiceParams{volume, 1.0f, false});
    if (voice != 0) oneShots_.push_back(voice);
    return voice;
}

// Leaves voice_ as it is; the calling source overwrites or clears it.
void AudioSystem::Stop(AudioSource& source) {
    const VoiceId voice = source.voice_;
    if (voice == 0) return;
    backend_->Stop(voice);
    std::erase_if(voices_, [voice](const auto& v) { return v.first == voice; });
}

void AudioSystem::Sync(AudioSource& source, VoiceId voice) {
    backend_->SetParams(voice, VoiceParams{source.volume, source.pitch, source.loop});
    backend_->SetPaused(voice, Paused(source));
}

void AudioSystem::OnFrameStart(Scene& scene) {
    // The pause and parameters set during the last frame held for the time that passed since, so they
    // are applied before the backend is advanced over it.
    listenerPaused_ = AudioListener::pause();
    for (auto& [voice, weak] : voices_) {
        if (AudioSource* source = weak.Get()) {
            Sync(*source, voice);
        } else {
            // Only silenced here, since erasing would invalidate the loop; the entry goes in the
            // clean-up below.
            backend_->Stop(voice);
        }
    }
    // Unscaled time, so sounds keep running when the game's time scale is 0.
    backend_->Advance(scene.time().unscaledDeltaTime());
    // Runs after the advance, so a sound that ended within this step is dropped in the same frame.
    std::erase_if(voices_,
                  [this](const auto& v) { return !v.second.Get() || !backend_->IsPlaying(v.first); });
    std::erase_if(oneShots_, [this](VoiceId voice) { return !backend_->IsPlaying(voice); });
}

std::vector<const AudioSource*> AudioSystem::PlayingSources() const {
    std::vector<const AudioSource*> out;
    for (const auto& [voice, weak] : voices_) {
        const AudioSource* source = weak.Get();
        // Paused voices are included, because the backend counts them as playing, whereas
        // AudioSource::isPlaying reports false for a source paused by itself.
        if (source && source->voice_ == voice && backend_->IsPlaying(voice)) out.push_back(source);
    }
    return out;
}

void AudioSystem::OnShutdown(Scene&) {
    for (const auto& [voice, weak] : voices_) backend_->Stop(voice);
    voices_.clear();
    StopOneShots();
}

}  // namespace engine

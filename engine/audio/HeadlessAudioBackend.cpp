/*
 * Tracks voices as plain records in a map and plays no sound. Play adds a record under a new id,
 * Advance moves the unpaused ones forward and erases a non-looping one at its end, and the other
 * voice calls look the id up. An id absent from the map means stopped or finished, so those calls
 * then do nothing or answer false or zero.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

VoiceId HeadlessAudioBackend::Play(const AudioClip& clip, const VoiceParams& params) {
    const VoiceId id = next_++;
    voices_[id] = Voice{clip.length(), 0.0, params, false};
    ++plays_[clip.name()];
    return id;
}

std::size_t HeadlessAudioBackend::plays(std::string_view clipName) const {
    const auto it = plays_.find(clipName);
    return it == plays_.end() ? 0 : it->second;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void HeadlessAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void HeadlessAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

bool HeadlessAudioBackend::IsPlaying(VoiceId voice) const {
    return voices_.contains(voice);
}

double HeadlessAudioBackend::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void HeadlessAudioBackend::Advance(double seconds) {
    if (seconds <= 0.0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // The magnitude of the pitch counts, so a negative pitch also moves the position forward
        // and the voice still ends.
        if (!v.paused) v.position += seconds * std::fabs(v.params.pitch);
        if (v.position >= v.length) {
            if (!v.params.loop) {
                it = voices_.erase(it);
                continue;
            }
            // Keeps the overshoot: a 2 s loop at 1.5 s, advanced 1 s at pitch 2, reaches 3.5 and
            // wraps to 1.5. A zero length would make fmod return NaN.
            v.position = v.length > 0.0 ? std::fmod(v.position, v.length) : 0.0;
        }
        ++it;
    }
}

}  // namespace engine

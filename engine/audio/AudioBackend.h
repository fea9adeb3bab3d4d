#pragma once
// Where sounds are played: SDL_mixer on desktop, a silent clock-keeping model headless. The AudioSystem
// owns one and is its only caller (main thread).

#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

// A playing sound; 0 is "none". Ids are never reused within a backend.
using VoiceId = std::uint64_t;

struct VoiceParams {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate; the headless backend scales the length by it
    bool loop = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts the clip; 0 when it cannot be played (no device, unreadable file).
    virtual VoiceId Play(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    // True until the voice is stopped or a non-looping voice has played to its end; paused voices count.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip the voice has played; 0 for an unknown voice.
    virtual double Position(VoiceId voice) const = 0;
    // Real time passed since the previous call, in seconds; a device-driven backend may ignore it.
    virtual void Advance(double seconds) = 0;
    // "headless", "sdl_mixer (pulseaudio)", ... for the log and automation.
    virtual std::string_view name() const = 0;
};

}  // namespace engine

#pragma once
// Plays nothing but keeps each voice's place on the scene's clock, so a non-looping sound stops
// "playing" once its length (divided by its pitch) has passed, exactly as it would with a device.

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

namespace engine {

class HeadlessAudioBackend final : public AudioBackend {
  public:
    VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Advance(double seconds) override;
    std::string_view name() const override { return "headless"; }

    std::size_t voiceCount() const { return voices_.size(); }
    // How many times a clip of that name was started (tests read what played).
    std::size_t plays(std::string_view clipName) const;

  private:
    struct Voice {
        double length = 0.0;
        double position = 0.0;
        VoiceParams params;
        bool paused = false;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    // One entry a clip name, so a long run does not grow it.
    std::map<std::string, std::size_t, std::less<>> plays_;
    VoiceId next_ = 1;
};

}  // namespace engine

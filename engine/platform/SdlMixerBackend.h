#pragma once
// Plays sounds through SDL_mixer. When no audio device opens it retries with SDL's dummy driver (and
// says so in the log), so sounds still start and end in real time on a machine without sound. Open may
// run on a worker thread (MixerOpener does); the backend is then used on the main thread only.
// Pitch is not applied (SDL_mixer has no rate control); looping is fixed when a voice starts.

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {
struct MixerLibrary;
}

namespace engine {

class SdlMixerBackend final : public AudioBackend {
  public:
    // Null (with the reason logged) when not even the dummy driver opens.
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;

    VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Advance(double) override {}
    std::string_view name() const override { return name_; }

  private:
    explicit SdlMixerBackend(const MixerLibrary& mix) : mix_(mix) {}
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;

    struct Channel {
        VoiceId voice = 0;
        unsigned startTicks = 0;
        unsigned pausedAt = 0;
        unsigned pausedTotal = 0;
        double length = 0.0;
        bool loop = false;
    };
    const MixerLibrary& mix_;
    std::string name_;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null for a file that failed
    std::vector<Channel> channels_;
    VoiceId next_ = 1;
};

}  // namespace engine

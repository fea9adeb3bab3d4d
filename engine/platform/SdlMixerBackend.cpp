/*
 * Plays audio clips on SDL_mixer channels, calling the library through MixerLibrary's table. Open
 * starts a real device or SDL's dummy driver and sizes channels_ so that entry c describes mixer
 * channel c. Play fetches the decoded chunk, takes an idle channel and returns a new voice id,
 * which the other voice calls turn back into a channel with ChannelOf. An id is good until Stop or
 * until its channel is reused; after that those calls do nothing or report zero or false.
 */
#include "engine/platform/SdlMixerBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/MixerLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kChannels = 32;

// Leaves the audio subsystem shut on failure. SDL picks its driver when the subsystem starts, so
// Open's second attempt can then take up the dummy hint.
bool OpenDevice(const MixerLibrary& mix) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    const MixerLibrary* mix = MixerLibrary::Get();
    if (!mix) return nullptr;
    mix->Init(MIX_INIT_OGG);
    if (!OpenDevice(*mix)) {
        // Copied now because the next attempt may overwrite SDL's error text.
        const std::string why = SDL_GetError();
        // No sound card (a server, CI): SDL's dummy driver consumes audio in real time without a device.
        // A hint, not the environment: this may run beside the main thread, and setenv races getenv.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenDevice(*mix)) {
            Log::Error("audio: no device opens ({}), not even the dummy driver ({}); sounds are silent", why,
                       SDL_GetError());
            mix->Quit();
            return nullptr;
        }
        Log::Warning("audio: no audio device opened ({}); using SDL's dummy driver, sounds are silent", why);
    }
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend(*mix));
    mix->AllocateChannels(kChannels);
    b->channels_.resize(kChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    b->name_ = std::string("sdl_mixer (") + (driver ? driver : "?") + ")";
    Log::Info("audio: {}", b->name_);
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels stop before their chunks are freed, and chunks are freed while the device is still
    // open.
    mix_.HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) {
        if (chunk) mix_.FreeChunk(chunk);
    }
    mix_.CloseAudio();
    mix_.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    const std::string file = clip.path().string();
    if (file.empty() || !clip.loaded()) return nullptr;
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = mix_.LoadWAV(file.c_str());
    if (!chunk)
        Log::Warning("sound {}: SDL_mixer cannot decode it ({}); it stays silent", file, SDL_GetError());
    // A failed decode is stored as null as well, so the file is neither retried nor warned about
    // on each play.
    chunks_[file] = chunk;
    return chunk;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    // Stopped channels carry voice 0, so looking up 0 would otherwise match one of them.
    if (voice == 0) return -1;
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        if (channels_[c].voice == voice) return static_cast<int>(c);
    }
    return -1;
}

VoiceId SdlMixerBackend::Play(const AudioClip& clip, const VoiceParams& params) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int free = -1;
    for (int c = 0; c < kChannels; ++c) {
        // A finished one-shot frees its channel without Stop. Paused channels still count as
        // playing and are not taken.
        if (!mix_.Playing(c)) {
            free = c;
            break;
        }
    }
    if (free < 0) {
        Log::Warning("audio: all {} channels busy; '{}' is not played", kChannels, clip.name());
        return 0;
    }
    // Set before playback so the sound does not start at the channel's previous volume.
    // MIX_MAX_VOLUME is 128, so 0.3 gives 38.4, rounded to 38.
    mix_.Volume(free, static_cast<int>(std::lround(std::clamp(params.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (mix_.PlayChannel(free, chunk, params.loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play '{}': {}", clip.name(), SDL_GetError());
        return 0;
    }
    Channel& ch = channels_[static_cast<std::size_t>(free)];
    // Overwriting the entry retires the id of whichever voice used this channel before.
    ch = Channel{next_++, SDL_GetTicks(), 0, 0, clip.length(), params.loop};
    return ch.voice;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    const int c = ChannelOf(voice);
    if (c < 0) return;
    mix_.HaltChannel(c);
    channels_[static_cast<std::size_t>(c)].voice = 0;
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
    const int c = ChannelOf(voice);
    if (c < 0) return;
    Channel& ch = channels_[static_cast<std::size_t>(c)];
    const bool now = mix_.Paused(c) != 0;
    // A repeated pause must not move pausedAt, nor a repeated resume add the same gap twice.
    if (paused == now) return;
    if (paused) {
        mix_.Pause(c);
        ch.pausedAt = SDL_GetTicks();
    } else {
        mix_.Resume(c);
        ch.pausedTotal += SDL_GetTicks() - ch.pausedAt;
    }
}

void SdlMixerBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    const int c = ChannelOf(voice);
    if (c >= 0)
        mix_.Volume(c, static_cast<int>(std::lround(std::clamp(params.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// A finished voice may still own its entry, so the mixer is asked as well.
bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    const int c = ChannelOf(voice);
    return c >= 0 && mix_.Playing(c) != 0;
}

double SdlMixerBackend::Position(VoiceId voice) const {
    const int c = ChannelOf(voice);
    if (c < 0) return 0.0;
    const Channel& ch = channels_[static_cast<std::size_t>(c)];
    // Started at 1000 ms, paused at 3000 and resumed at 5000, a voice at 6000 has played 6000 -
    // 1000 - 2000 = 3000 ms. While paused, the clock stands at pausedAt.
    const unsigned end = mix_.Paused(c) ? ch.pausedAt : SDL_GetTicks();
    const double played = static_cast<double>(end - ch.startTicks - ch.pausedTotal) / 1000.0;
    // After 3 s, a 2 s loop is at 1 s, while a 2 s one-shot stays at 2 s.
    return ch.loop && ch.length > 0.0 ? std::fmod(played, ch.length) : std::min(played, ch.length);
}

}  // namespace engine

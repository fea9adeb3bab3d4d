#pragma once
// SDL_mixer, loaded the first time a window wants sound instead of when the program starts: linking it
// brings its codec libraries (fluidsynth with glib, FLAC, opus, mpg123, ...) and their start-up into
// every run, headless ones too, where nothing plays.

#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV) LoadWAV;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_Paused) Paused;

    // The library, loaded on the first call (from any thread; later calls share it); null when it is not
    // installed or lacks a function, with the reason logged once.
    static const MixerLibrary* Get();
};

}  // namespace engine

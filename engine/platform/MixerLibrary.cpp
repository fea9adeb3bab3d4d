/*
 * Loads SDL_mixer at run time and fills a table of its function pointers. Get runs Load once; Load
 * looks up every function through Resolve and gives out the table only when none is missing.
 * Callers therefore need one null check and none per function.
 */
#include "engine/platform/MixerLibrary.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

namespace engine {
namespace {

// The name Debian's libsdl2-mixer-2.0-0 installs (the package the .deb depends on).
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

// Appends a failed name to missing, so successive calls build one list such as "Mix_Pause,
// Mix_Paused" for the log.
template <typename F>
bool Resolve(void* library, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!out) missing += missing.empty() ? name : std::string(", ") + name;
    return out != nullptr;
}

const MixerLibrary* Load() {
    void* library = SDL_LoadObject(kLibraryName);
    if (!library) {
        Log::Warning("audio: {} cannot be loaded ({}); sounds are silent", kLibraryName, SDL_GetError());
        return nullptr;
    }
    // Static because the returned pointer has to stay valid after Load ends.
    static MixerLibrary mixer{};
    std::string missing;
    Resolve(library, "Mix_Init", mixer.Init, missing);
    Resolve(library, "Mix_Quit", mixer.Quit, missing);
    Resolve(library, "Mix_OpenAudio", mixer.OpenAudio, missing);
    Resolve(library, "Mix_CloseAudio", mixer.CloseAudio, missing);
    Resolve(library, "Mix_AllocateChannels", mixer.AllocateChannels, missing);
    Resolve(library, "Mix_LoadWAV", mixer.LoadWAV, missing);
    Resolve(library, "Mix_FreeChunk", mixer.FreeChunk, missing);
    Resolve(library, "Mix_PlayChannel", mixer.PlayChannel, missing);
    Resolve(library, "Mix_HaltChannel", mixer.HaltChannel, missing);
    Resolve(library, "Mix_Playing", mixer.Playing, missing);
    Resolve(library, "Mix_Volume", mixer.Volume, missing);
    Resolve(library, "Mix_Pause", mixer.Pause, missing);
    Resolve(library, "Mix_Resume", mixer.Resume, missing);
    Resolve(library, "Mix_Paused", mixer.Paused, missing);
    // Checked after all the lookups, so one warning names every absent function. The pointers
    // already found die with the unload, hence the null result.
    if (!missing.empty()) {
        Log::Warning("audio: {} lacks {} (too old?); sounds are silent", kLibraryName, missing);
        SDL_UnloadObject(library);
        return nullptr;
    }
    // Kept loaded for the rest of the run: chunks and the device may outlive any one backend.
    return &mixer;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    // Initialising a function-local static is thread-safe, so concurrent first callers wait for
    // one Load. A null result is kept too, and loading is not tried again.
    static const MixerLibrary* const loaded = Load();
    return loaded;
}

}  // namespace engine

/*
 * Copies the view into a terminated string for SDL_OpenURL, then logs and returns whether SDL
 * accepted the request.
 */
#include "engine/platform/SdlUrlOpener.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

namespace engine {

bool SdlUrlOpener::Open(std::string_view url) {
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Warning("url opener: could not open {}: {}", text, SDL_GetError());
        return false;
    }
    Log::Info("url opener: opened {}", text);
    return true;
}

}  // namespace engine

/*
 * Passes the URL to SDL_OpenURL and logs either outcome; a failure returns false and logs SDL's
 * error text.
 */
#include "engine/platform/SdlUrlOpener.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

bool SdlUrlOpener::OpenChecked(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("url opener: could not open {}: {}", url, SDL_GetError());
        return false;
    }
    Log::Info("url opener: opened {}", url);
    return true;
}

}  // namespace engine

/*
 * Puts text on the system clipboard through SDL, logging a failure and returning false.
 */
#include "engine/platform/SdlClipboard.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

namespace engine {

bool SdlClipboard::SetText(std::string_view text) {
    // A string_view need not be null-terminated; SDL expects a C string.
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::Warning("clipboard: could not set the text: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine

#pragma once
// The desktop's clipboard through SDL_SetClipboardText.

#include "engine/core/Clipboard.h"

namespace engine {

class SdlClipboard final : public Clipboard {
  public:
    bool SetText(std::string_view text) override;
};

}  // namespace engine

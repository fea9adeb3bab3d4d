#pragma once
// The system clipboard, as a scene service: the desktop puts the SDL one in the services
// (engine/platform/SdlClipboard.h); headless runs have none, so callers read null as "nowhere to copy".
// Main thread.

#include <string_view>

namespace engine {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's text; false (with the reason in the log) when the system refused.
    virtual bool SetText(std::string_view text) = 0;
};

}  // namespace engine

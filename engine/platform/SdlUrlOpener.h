#pragma once
// The desktop's URL opener: hands the URL to the system's handler through SDL_OpenURL (the default
// browser, or the store app where one claims the link). On Linux SDL runs xdg-open with the URL as one
// argument of its own (fork and exec, no shell), and the base class lets only plain https addresses by.

#include "engine/core/UrlOpener.h"

namespace engine {

class SdlUrlOpener final : public UrlOpener {
  private:
    bool OpenChecked(const std::string& url) override;
};

}  // namespace engine

#pragma once
// The desktop's URL opener: hands the URL to the system's handler through SDL_OpenURL (the default
// browser, or the store app where one claims the link).

#include "engine/core/UrlOpener.h"

namespace engine {

class SdlUrlOpener final : public UrlOpener {
  public:
    bool Open(std::string_view url) override;
};

}  // namespace engine
